#include "Today/OpenLoopDetector.h"

#include "Markdown/MarkdownLines.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <QSet>

#include <unicode/uchar.h>

#include <array>
#include <bit>
#include <cstdint>
#include <memory>

namespace cindral::OpenLoopDetector {

namespace {

constexpr std::array<QLatin1StringView, 14> kTriggers{
    QLatin1StringView("- [ ]"),       QLatin1StringView("todo:"),      QLatin1StringView("need to"),
    QLatin1StringView("follow up"),   QLatin1StringView("follow-up"),  QLatin1StringView("remind me"),
    QLatin1StringView("remember to"), QLatin1StringView("blocked"),    QLatin1StringView("blocker"),
    QLatin1StringView("unresolved"),  QLatin1StringView("open loop"),  QLatin1StringView("due "),
    QLatin1StringView("waiting on"),  QLatin1StringView("next step"),
};

constexpr std::array<QLatin1StringView, 14> kNegations{
    QLatin1StringView("no unresolved"),        QLatin1StringView("no open loop"),
    QLatin1StringView("no open loops"),        QLatin1StringView("no obvious open loop"),
    QLatin1StringView("no obvious open loops"), QLatin1StringView("no follow up"),
    QLatin1StringView("no blockers"),          QLatin1StringView("no blocker"),
    QLatin1StringView("no blocked"),           QLatin1StringView("no pending"),
    QLatin1StringView("none detected"),        QLatin1StringView("nothing unresolved"),
    QLatin1StringView("nothing pending"),      QLatin1StringView("already handled"),
};

const QSet<QString>& bareLabels()
{
    static const QSet<QString> labels{
        QStringLiteral("actionable signals"), QStringLiteral("due reminder"),        QStringLiteral("follow up"),
        QStringLiteral("next steps"),         QStringLiteral("open loop"),           QStringLiteral("open loops"),
        QStringLiteral("unresolved question"), QStringLiteral("unresolved questions"), QStringLiteral("waiting on"),
    };
    return labels;
}

constexpr qsizetype kTitleLimit = 180;

qsizetype scalarLength(const QString& text, qsizetype i)
{
    return (text.at(i).isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) ? 2 : 1;
}

char32_t scalarAt(const QString& text, qsizetype i, qsizetype length)
{
    return length == 2 ? QChar::surrogateToUcs4(text.at(i), text.at(i + 1)) : text.at(i).unicode();
}

bool isAlphanumeric(char32_t c)
{
    const auto mask = U_GET_GC_MASK(static_cast<UChar32>(c));
    return (mask & (U_GC_L_MASK | U_GC_M_MASK | U_GC_N_MASK)) != 0;
}

// Splits at whitespace and line breaks and joins with single spaces; past
// the limit, keeps limit - 1 characters and an ellipsis.
QString collapsedTitle(const QString& text, qsizetype limit)
{
    QStringList pieces;
    const qsizetype n = text.size();
    qsizetype pieceStart = -1;
    for (qsizetype i = 0; i < n;) {
        const qsizetype length = scalarLength(text, i);
        if (UnicodeText::isWhitespaceOrNewline(scalarAt(text, i, length))) {
            if (pieceStart >= 0)
                pieces.append(text.mid(pieceStart, i - pieceStart));
            pieceStart = -1;
        } else if (pieceStart < 0) {
            pieceStart = i;
        }
        i += length;
    }
    if (pieceStart >= 0)
        pieces.append(text.mid(pieceStart));
    const QString joined = pieces.join(QLatin1Char(' '));
    // A cluster holds at least one UTF-16 unit, so short texts need no count.
    if (joined.size() <= limit || UnicodeText::graphemeCount(joined) <= limit)
        return joined;
    // Pieces are joined by single spaces, so only a space can end the cut.
    QString cut = UnicodeText::prefixGraphemes(joined, limit - 1);
    while (cut.endsWith(QLatin1Char(' ')))
        cut.chop(1);
    return cut + QChar(0x2026);
}

struct CleaningPatterns {
    std::shared_ptr<const IcuRegex> comment = IcuRegex::compile(QStringLiteral("<!--.*?-->"));
    std::shared_ptr<const IcuRegex> checkbox = IcuRegex::compile(QStringLiteral("^[-*]\\s+\\[\\s\\]\\s*"));
    std::shared_ptr<const IcuRegex> quote = IcuRegex::compile(QStringLiteral("^>\\s*"));
    std::shared_ptr<const IcuRegex> heading = IcuRegex::compile(QStringLiteral("^#{1,6}\\s*"));
    std::shared_ptr<const IcuRegex> bullet = IcuRegex::compile(QStringLiteral("^[-*]\\s+"));
};

const CleaningPatterns& cleaningPatterns()
{
    static const CleaningPatterns patterns;
    return patterns;
}

QString replacedFirst(const std::shared_ptr<const IcuRegex>& pattern, const QString& text)
{
    return pattern ? pattern->replaceFirst(text, QString()) : text;
}

// The line as a short title: comments, one leading checkbox, quote, heading
// mark and bullet (in that order, each only at the very start), and emphasis
// and code marks removed.
QString cleanedTitle(const QString& line)
{
    // Every pattern needs a literal first character; checking it first
    // keeps the regular expressions off ordinary lines.
    const CleaningPatterns& p = cleaningPatterns();
    QString title = line;
    if (p.comment && title.contains(QLatin1String("<!--")))
        title = p.comment->replaceAll(title, QString());
    auto startsWithAny = [&title](QLatin1StringView characters) {
        return !title.isEmpty() && characters.contains(title.front());
    };
    if (startsWithAny(QLatin1StringView("-*")))
        title = replacedFirst(p.checkbox, title);
    if (startsWithAny(QLatin1StringView(">")))
        title = replacedFirst(p.quote, title);
    if (startsWithAny(QLatin1StringView("#")))
        title = replacedFirst(p.heading, title);
    if (startsWithAny(QLatin1StringView("-*")))
        title = replacedFirst(p.bullet, title);
    title.remove(QLatin1String("**"));
    title.remove(QLatin1String("__"));
    title.remove(QLatin1Char('`'));
    title = UnicodeText::trimmedWhitespaceAndNewlines(title);
    return collapsedTitle(title, kTitleLimit);
}

// Index in kTriggers of the first trigger (in table order) that the
// lower-cased line contains, or -1. One pass over the line instead of a search
// per trigger. Lower-casing maps ASCII to ASCII, so an all-ASCII line is
// scanned as it is with A-Z folded; any other line is lower-cased first, since
// some non-ASCII scalars lower-case to ASCII letters (KELVIN SIGN gives "k").
int firstTrigger(const QString& line)
{
    // Triggers by their first character, as bit sets over kTriggers.
    static constexpr auto firstCharacters = [] {
        std::array<std::uint16_t, 128> masks{};
        for (std::size_t t = 0; t < kTriggers.size(); ++t)
            masks[static_cast<unsigned char>(kTriggers[t].front().toLatin1())] |= std::uint16_t(1u << t);
        return masks;
    }();
    const auto fold = [](char16_t c) -> char16_t { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };

    bool ascii = true;
    for (const QChar c : line) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    const QString lower = ascii ? line : UnicodeText::lowercased(line);
    const char16_t* data = reinterpret_cast<const char16_t*>(lower.utf16());
    const qsizetype size = lower.size();
    int best = -1;
    for (qsizetype i = 0; i < size && best != 0; ++i) {
        const char16_t c = fold(data[i]);
        if (c >= 0x80)
            continue;
        std::uint32_t candidates = firstCharacters[c];
        if (best >= 0)
            candidates &= (1u << best) - 1; // only triggers earlier in the table
        while (candidates) {
            const int t = std::countr_zero(candidates);
            candidates &= candidates - 1;
            const QLatin1StringView trigger = kTriggers[std::size_t(t)];
            if (i + trigger.size() > size)
                continue;
            qsizetype k = 1;
            while (k < trigger.size() && fold(data[i + k]) == char16_t(trigger[k].unicode()))
                ++k;
            if (k == trigger.size()) {
                best = t;
                break; // the lowest bit left is the earliest trigger
            }
        }
    }
    return best;
}

// A line whose first unit is printable ASCII other than a backtick cannot
// start with a fence once trimmed; only other lines are trimmed.
bool opensBacktickFence(const QString& line)
{
    if (!line.isEmpty()) {
        const char16_t first = line.front().unicode();
        if (first > 0x20 && first < 0x7F && first != u'`')
            return false;
    }
    return UnicodeText::trimmedWhitespaceAndNewlines(line).startsWith(QLatin1String("```"));
}

} // namespace

QString wordKey(const QString& text)
{
    const QString lower = UnicodeText::lowercased(text);
    QString key;
    key.reserve(lower.size());
    bool pendingSpace = false;
    const qsizetype n = lower.size();
    for (qsizetype i = 0; i < n;) {
        const qsizetype length = scalarLength(lower, i);
        if (!isAlphanumeric(scalarAt(lower, i, length))) {
            pendingSpace = !key.isEmpty();
        } else {
            if (pendingSpace) {
                key += QLatin1Char(' ');
                pendingSpace = false;
            }
            key.append(lower.constData() + i, length);
        }
        i += length;
    }
    return key;
}

QList<OpenLoopMatch> matches(const QString& text)
{
    return matches(MarkdownLines::split(text));
}

QList<OpenLoopMatch> matches(const QStringList& lines)
{
    QList<OpenLoopMatch> result;
    QSet<QString> reported;
    bool inFence = false;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        const QString& line = lines[index];
        // Only backtick fences hide lines here.
        if (opensBacktickFence(line)) {
            inFence = !inFence;
            continue;
        }
        if (inFence)
            continue;

        const int triggerIndex = firstTrigger(line);
        if (triggerIndex < 0)
            continue;
        const QLatin1StringView trigger = kTriggers[std::size_t(triggerIndex)];

        const QString lineKey = wordKey(line);
        bool negated = false;
        for (const QLatin1StringView negation : kNegations) {
            if (lineKey.contains(negation)) {
                negated = true;
                break;
            }
        }
        if (negated)
            continue;

        const QString title = cleanedTitle(line);
        if (title.isEmpty())
            continue;
        const QString titleKey = wordKey(title);
        if (bareLabels().contains(titleKey) || reported.contains(titleKey))
            continue;
        reported.insert(titleKey);
        result.append(OpenLoopMatch{title, static_cast<int>(index + 1), QString(trigger).trimmed()});
    }
    return result;
}

int count(const QString& text)
{
    return static_cast<int>(matches(text).size());
}

int count(const QStringList& lines)
{
    return static_cast<int>(matches(lines).size());
}

} // namespace cindral::OpenLoopDetector
