#include "Markdown/MarkdownNesting.h"

#include <unicode/uchar.h>

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <semaphore>

namespace cindral::MarkdownNesting {

namespace {

thread_local bool onDeepStack = false;
std::atomic<bool> failThreadCreation{false};

constexpr qsizetype listLevelCap = 100;

bool isLineEnd(char16_t c)
{
    return c == u'\n' || c == u'\r';
}

char32_t scalarBefore(const QString& text, qsizetype i)
{
    if (i <= 0)
        return U' ';
    const QChar c = text[i - 1];
    if (c.isLowSurrogate() && i >= 2 && text[i - 2].isHighSurrogate())
        return QChar::surrogateToUcs4(text[i - 2], c);
    return c.unicode();
}

char32_t scalarAfter(const QString& text, qsizetype i)
{
    if (i + 1 >= text.size())
        return U' ';
    const QChar c = text[i + 1];
    if (c.isHighSurrogate() && i + 2 < text.size() && text[i + 2].isLowSurrogate())
        return QChar::surrogateToUcs4(c, text[i + 2]);
    return c.unicode();
}

bool isAlphanumeric(char32_t c)
{
    if (c < 0x80)
        return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || (c >= U'0' && c <= U'9');
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC)
        || u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// An inline delimiter at `i`: "*" and "~" always, "!" before "[", and "_"
// unless it stands between two alphanumerics.
bool isDelimiter(const QString& text, qsizetype i)
{
    switch (text[i].unicode()) {
    case u'*':
    case u'~':
        return true;
    case u'!':
        return i + 1 < text.size() && text[i + 1] == QLatin1Char('[');
    case u'_':
        return !(isAlphanumeric(scalarBefore(text, i)) && isAlphanumeric(scalarAfter(text, i)));
    default:
        return false;
    }
}

// One pass over the lines with the prefix, fence and delimiter logic shared
// by measuring and blanking. The visitor hears of every quote marker (with
// its ordinal in the line), list marker character (with its column) and
// counted inline delimiter, and of the end of every line.
template <typename Visitor>
void scan(const QString& text, Visitor& visitor)
{
    const qsizetype size = text.size();
    const QChar* data = text.constData();
    QChar fence;
    bool fenceOpen = false;
    qsizetype p = 0;
    while (true) {
        qsizetype indent = 0;
        qsizetype quotes = 0;
        qsizetype listMarkers = 0;
        while (p < size) {
            const char16_t c = data[p].unicode();
            if (c == u'\t') {
                indent += 4;
                ++p;
            } else if (c == u' ') {
                ++indent;
                ++p;
            } else if (c == u'>') {
                ++quotes;
                visitor.quote(p, quotes);
                ++p;
            } else if ((c == u'*' || c == u'+' || c == u'-') && p + 1 < size
                       && (data[p + 1] == QLatin1Char(' ') || data[p + 1] == QLatin1Char('\t'))) {
                ++listMarkers;
                visitor.listMarker(p, indent);
                ++p;
            } else if (c >= u'0' && c <= u'9') {
                qsizetype q = p;
                while (q < size && data[q].unicode() >= u'0' && data[q].unicode() <= u'9')
                    ++q;
                const qsizetype digits = q - p;
                const bool punctuation = q < size && (data[q] == QLatin1Char('.') || data[q] == QLatin1Char(')'));
                const bool followed = q + 1 >= size || data[q + 1] == QLatin1Char(' ') || data[q + 1] == QLatin1Char('\t')
                    || isLineEnd(data[q + 1].unicode());
                if (digits > 9 || !punctuation || !followed)
                    break;
                ++listMarkers;
                visitor.listMarker(q, indent);
                p = q + 1;
            } else {
                break;
            }
        }

        qsizetype lineEnd = p;
        while (lineEnd < size && !isLineEnd(data[lineEnd].unicode()))
            ++lineEnd;

        bool isFenceLine = false;
        if (p < lineEnd && (data[p] == QLatin1Char('`') || data[p] == QLatin1Char('~'))) {
            qsizetype run = p;
            while (run < lineEnd && data[run] == data[p])
                ++run;
            if (run - p >= 3) {
                isFenceLine = true;
                if (!fenceOpen) {
                    fenceOpen = true;
                    fence = data[p];
                } else if (data[p] == fence) {
                    fenceOpen = false;
                }
            }
        }
        if (!isFenceLine && !fenceOpen) {
            for (qsizetype i = p; i < lineEnd; ++i) {
                if (isDelimiter(text, i))
                    visitor.delimiter(i);
            }
        }
        visitor.lineEnd(quotes, indent, listMarkers);
        if (lineEnd >= size)
            return;
        p = lineEnd + 1;
    }
}

struct Measure {
    Estimate estimate;
    qsizetype delimiters = 0;

    void quote(qsizetype, qsizetype) {}
    void listMarker(qsizetype, qsizetype column)
    {
        if (column > maximumListMarkerColumn)
            estimate.listColumnExceeded = true;
    }
    void delimiter(qsizetype) { ++delimiters; }
    void lineEnd(qsizetype quotes, qsizetype indent, qsizetype listMarkers)
    {
        if (quotes > maximumQuoteDepth)
            estimate.quoteLimitExceeded = true;
        const qsizetype depth = std::min<qsizetype>(quotes, maximumQuoteDepth)
            + std::min<qsizetype>(indent / 2 + listMarkers, listLevelCap);
        estimate.blockDepth = std::max(estimate.blockDepth, depth);
    }
};

struct Blank {
    const Estimate& estimate;
    QChar* out;

    void quote(qsizetype i, qsizetype ordinal)
    {
        if (estimate.quoteLimitExceeded && ordinal > maximumQuoteDepth)
            out[i] = QLatin1Char(' ');
    }
    void listMarker(qsizetype i, qsizetype column)
    {
        if (estimate.listColumnExceeded && column > maximumListMarkerColumn)
            out[i] = QLatin1Char(' ');
    }
    void delimiter(qsizetype i)
    {
        if (estimate.inlineLimitExceeded())
            out[i] = QLatin1Char(' ');
    }
    void lineEnd(qsizetype, qsizetype, qsizetype) {}
};

void* deepStackEntry(void* argument)
{
    auto* call = static_cast<std::pair<void (*)(void*), void*>*>(argument);
    onDeepStack = true;
    call->first(call->second);
    return nullptr;
}

// Ordinary notes with a little emphasis already pass the caller's allowance,
// and a thread started for each of their parses adds up over a vault. Each
// calling thread therefore keeps one parked helper with the smallest deep
// stack for depths up to this; deeper, rarer texts get a thread of their
// own, whose stack (much of it touched) is released when it ends.
constexpr qsizetype reusedStackDepth = 256;

class ParkedDeepStack {
public:
    // Null when the helper thread could not be started.
    static std::unique_ptr<ParkedDeepStack> start()
    {
        std::unique_ptr<ParkedDeepStack> parked(new ParkedDeepStack);
        pthread_attr_t attributes;
        if (pthread_attr_init(&attributes) != 0)
            return nullptr;
        parked->m_started = pthread_attr_setstacksize(&attributes, stackSize(reusedStackDepth)) == 0
            && pthread_create(&parked->m_thread, &attributes, &ParkedDeepStack::entry, parked.get()) == 0;
        pthread_attr_destroy(&attributes);
        return parked->m_started ? std::move(parked) : nullptr;
    }

    ~ParkedDeepStack()
    {
        if (!m_started)
            return;
        m_work = nullptr;
        m_request.release();
        pthread_join(m_thread, nullptr);
    }

    // Runs `work` on the helper and waits for it.
    void run(void (*work)(void*), void* context)
    {
        m_work = work;
        m_context = context;
        m_request.release();
        m_done.acquire();
    }

private:
    ParkedDeepStack() = default;

    static void* entry(void* argument)
    {
        auto* parked = static_cast<ParkedDeepStack*>(argument);
        onDeepStack = true;
        while (true) {
            parked->m_request.acquire();
            if (!parked->m_work)
                return nullptr; // the owning thread is ending
            parked->m_work(parked->m_context);
            parked->m_done.release();
        }
    }

    pthread_t m_thread{};
    bool m_started = false;
    // Written by the owner before it releases m_request, read by the helper
    // after acquiring it; the semaphores order the accesses.
    void (*m_work)(void*) = nullptr;
    void* m_context = nullptr;
    std::binary_semaphore m_request{0};
    std::binary_semaphore m_done{0};
};

// The calling thread's helper, started on first use; a failed start is
// retried on the next deep parse.
ParkedDeepStack* parkedDeepStack()
{
    thread_local std::unique_ptr<ParkedDeepStack> parked;
    if (!parked)
        parked = ParkedDeepStack::start();
    return parked.get();
}

} // namespace

Estimate measure(const QString& text)
{
    Measure measure;
    scan(text, measure);
    measure.estimate.inlineDepth = measure.delimiters / 2;
    return measure.estimate;
}

QString blanked(const QString& text, const Estimate& estimate)
{
    if (!estimate.needsBlanking())
        return text;
    QString copy = text;
    Blank blank{estimate, copy.data()};
    scan(text, blank);
    return copy;
}

std::size_t stackSize(qsizetype depth)
{
    constexpr std::size_t perLevel = 12288;
    constexpr std::size_t base = 8388608;
    constexpr std::size_t minimum = 33554432;
    constexpr std::size_t maximum = 268435456;
    // Beyond this depth the product would only be clamped anyway.
    const std::size_t levels = static_cast<std::size_t>(std::clamp<qsizetype>(depth, 0, maximum / perLevel));
    return std::min(std::max(levels * perLevel + base, minimum), maximum);
}

bool isOnDeepStack()
{
    return onDeepStack;
}

namespace detail {

Prepared prepare(const QString& text)
{
    const Estimate estimate = measure(text);
    return Prepared{blanked(text, estimate), estimate.depth()};
}

bool runOnDeepStack(qsizetype depth, void (*work)(void*), void* context)
{
    if (failThreadCreation.load(std::memory_order_relaxed))
        return false;
    if (depth <= reusedStackDepth) {
        if (ParkedDeepStack* parked = parkedDeepStack()) {
            parked->run(work, context);
            return true;
        }
        return false;
    }
    pthread_attr_t attributes;
    if (pthread_attr_init(&attributes) != 0)
        return false;
    std::pair<void (*)(void*), void*> call{work, context};
    pthread_t thread;
    const bool started = pthread_attr_setstacksize(&attributes, stackSize(depth)) == 0
        && pthread_create(&thread, &attributes, &deepStackEntry, &call) == 0;
    pthread_attr_destroy(&attributes);
    if (!started)
        return false;
    // Joining is the wait: the thread's work is done and its stack released.
    pthread_join(thread, nullptr);
    return true;
}

} // namespace detail

namespace Testing {
void simulateThreadCreationFailure(bool fail)
{
    failThreadCreation.store(fail, std::memory_order_relaxed);
}
} // namespace Testing

} // namespace cindral::MarkdownNesting
