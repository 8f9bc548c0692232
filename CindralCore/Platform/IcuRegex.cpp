#include "Platform/IcuRegex.h"

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include <mutex>
#include <vector>

namespace cindral {

namespace {

icu::UnicodeString aliasOf(const QString& text)
{
    // A read-only alias: no copy of the text is made.
    return icu::UnicodeString(false, reinterpret_cast<const char16_t*>(text.utf16()),
                              static_cast<int32_t>(text.size()));
}

QString toQString(const icu::UnicodeString& s)
{
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

uint32_t icuFlags(int options)
{
    uint32_t flags = 0;
    if (options & IcuRegex::CaseInsensitive) flags |= UREGEX_CASE_INSENSITIVE;
    if (options & IcuRegex::MultiLine) flags |= UREGEX_MULTILINE;
    if (options & IcuRegex::DotMatchesAll) flags |= UREGEX_DOTALL;
    if (options & IcuRegex::Comments) flags |= UREGEX_COMMENTS;
    if (options & IcuRegex::UnixLines) flags |= UREGEX_UNIX_LINES;
    if (options & IcuRegex::UnicodeWordBoundaries) flags |= UREGEX_UWORD;
    return flags;
}

RegexMatch matchOf(icu::RegexMatcher& matcher)
{
    RegexMatch match;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t groupCount = matcher.groupCount();
    match.groups.reserve(groupCount + 1);
    for (int32_t g = 0; g <= groupCount; ++g) {
        status = U_ZERO_ERROR;
        const int32_t start = matcher.start(g, status);
        const int32_t end = matcher.end(g, status);
        if (U_FAILURE(status) || start < 0)
            match.groups.append(RegexMatch::Range{});
        else
            match.groups.append(RegexMatch::Range{start, end - start});
    }
    return match;
}

} // namespace

QString RegexMatch::captured(const QString& text, int group) const
{
    if (!hasGroup(group))
        return {};
    return text.mid(groups[group].location, groups[group].length);
}

struct IcuRegex::Impl {
    std::unique_ptr<icu::RegexPattern> pattern;

    // Making a matcher allocates its state and costs more than a short
    // search, so finished matchers are kept for the next search of this
    // pattern. Each search holds its own matcher, so threads never share one.
    class Lease {
    public:
        Lease(const Impl& owner, std::unique_ptr<icu::RegexMatcher> matcher)
            : m_owner(owner), m_matcher(std::move(matcher))
        {
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        ~Lease()
        {
            if (m_matcher)
                m_owner.giveBack(std::move(m_matcher));
        }
        explicit operator bool() const { return m_matcher != nullptr; }
        icu::RegexMatcher* operator->() const { return m_matcher.get(); }
        icu::RegexMatcher& operator*() const { return *m_matcher; }

    private:
        const Impl& m_owner;
        std::unique_ptr<icu::RegexMatcher> m_matcher;
    };

    // A matcher over `input`, which must outlive the lease.
    Lease matcher(const icu::UnicodeString& input) const
    {
        std::unique_ptr<icu::RegexMatcher> m;
        {
            const std::lock_guard lock(poolMutex);
            if (!pool.empty()) {
                m = std::move(pool.back());
                pool.pop_back();
            }
        }
        if (m) {
            m->reset(input);
            // A failed reset sticks to the matcher; setting the default time
            // limit reports it, and a fresh matcher replaces that one.
            UErrorCode status = U_ZERO_ERROR;
            m->setTimeLimit(0, status);
            if (U_SUCCESS(status))
                return Lease(*this, std::move(m));
        }
        UErrorCode status = U_ZERO_ERROR;
        m.reset(pattern->matcher(input, status));
        if (U_FAILURE(status))
            m.reset();
        return Lease(*this, std::move(m));
    }

    void giveBack(std::unique_ptr<icu::RegexMatcher> m) const
    {
        const std::lock_guard lock(poolMutex);
        // Enough for the threads that search at once; more are freed.
        if (pool.size() < maximumPooledMatchers)
            pool.push_back(std::move(m));
    }

    static constexpr std::size_t maximumPooledMatchers = 16;
    mutable std::mutex poolMutex;
    mutable std::vector<std::unique_ptr<icu::RegexMatcher>> pool;
};

IcuRegex::IcuRegex(std::unique_ptr<Impl> impl, QString pattern)
    : m_impl(std::move(impl))
    , m_pattern(std::move(pattern))
{
}

IcuRegex::~IcuRegex() = default;

std::shared_ptr<const IcuRegex> IcuRegex::compile(const QString& pattern, int options)
{
    UErrorCode status = U_ZERO_ERROR;
    UParseError parseError;
    // The pattern object copies the text it needs, so a temporary alias is fine.
    std::unique_ptr<icu::RegexPattern> compiled(
        icu::RegexPattern::compile(aliasOf(pattern), icuFlags(options), parseError, status));
    if (U_FAILURE(status) || !compiled)
        return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->pattern = std::move(compiled);
    return std::shared_ptr<const IcuRegex>(new IcuRegex(std::move(impl), pattern));
}

int IcuRegex::captureGroupCount() const
{
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString empty;
    std::unique_ptr<icu::RegexMatcher> m(m_impl->pattern->matcher(empty, status));
    return U_FAILURE(status) ? 0 : m->groupCount();
}

std::optional<RegexMatch> IcuRegex::firstMatch(const QString& text, qsizetype from) const
{
    if (from < 0 || from > text.size())
        return std::nullopt;
    const icu::UnicodeString input = aliasOf(text);
    auto matcher = m_impl->matcher(input);
    if (!matcher)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    if (!matcher->find(static_cast<int64_t>(from), status) || U_FAILURE(status))
        return std::nullopt;
    return matchOf(*matcher);
}

QList<RegexMatch> IcuRegex::allMatches(const QString& text) const
{
    QList<RegexMatch> result;
    const icu::UnicodeString input = aliasOf(text);
    auto matcher = m_impl->matcher(input);
    if (!matcher)
        return result;
    UErrorCode status = U_ZERO_ERROR;
    while (matcher->find(status) && U_SUCCESS(status))
        result.append(matchOf(*matcher));
    return result;
}

bool IcuRegex::contains(const QString& text) const
{
    const icu::UnicodeString input = aliasOf(text);
    auto matcher = m_impl->matcher(input);
    if (!matcher)
        return false;
    UErrorCode status = U_ZERO_ERROR;
    const bool found = matcher->find(status);
    return found && U_SUCCESS(status);
}

bool IcuRegex::matchesEntirely(const QString& text) const
{
    return entireMatch(text).has_value();
}

std::optional<RegexMatch> IcuRegex::entireMatch(const QString& text) const
{
    const icu::UnicodeString input = aliasOf(text);
    auto matcher = m_impl->matcher(input);
    if (!matcher)
        return std::nullopt;
    UErrorCode status = U_ZERO_ERROR;
    if (!matcher->matches(status) || U_FAILURE(status))
        return std::nullopt;
    return matchOf(*matcher);
}

QString IcuRegex::replaceAll(const QString& text, const QString& replacementTemplate) const
{
    const icu::UnicodeString input = aliasOf(text);
    auto matcher = m_impl->matcher(input);
    if (!matcher)
        return text;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString out = matcher->replaceAll(aliasOf(replacementTemplate), status);
    return U_FAILURE(status) ? text : toQString(out);
}

QString IcuRegex::replaceFirst(const QString& text, const QString& replacementTemplate) const
{
    const icu::UnicodeString input = aliasOf(text);
    auto matcher = m_impl->matcher(input);
    if (!matcher)
        return text;
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString out = matcher->replaceFirst(aliasOf(replacementTemplate), status);
    return U_FAILURE(status) ? text : toQString(out);
}

QString IcuRegex::escapedPattern(const QString& literal)
{
    if (literal.isEmpty())
        return {};
    // \Q...\E quotes everything but a literal "\E", which is spliced in apart.
    QString out = QStringLiteral("\\Q");
    qsizetype start = 0;
    while (true) {
        const qsizetype at = literal.indexOf(QStringLiteral("\\E"), start);
        if (at < 0) {
            out += literal.mid(start);
            break;
        }
        out += literal.mid(start, at - start);
        out += QStringLiteral("\\E\\\\E\\Q");
        start = at + 2;
    }
    out += QStringLiteral("\\E");
    return out;
}

QString IcuRegex::escapedTemplate(const QString& literal)
{
    QString out;
    out.reserve(literal.size());
    for (const QChar c : literal) {
        if (c == QLatin1Char('\\') || c == QLatin1Char('$'))
            out += QLatin1Char('\\');
        out += c;
    }
    return out;
}

} // namespace cindral
