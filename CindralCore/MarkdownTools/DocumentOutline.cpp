#include "MarkdownTools/DocumentOutline.h"

#include "Markdown/FrontmatterAndFenceTracker.h"
#include "Markdown/MarkdownLines.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <array>
#include <memory>
#include <utility>

namespace cindral::DocumentOutline {

namespace {

using RegexPtr = std::shared_ptr<const IcuRegex>;

const RegexPtr& trailingHashes()
{
    static const RegexPtr regex = IcuRegex::compile(QStringLiteral("\\s*#+\\s*$"));
    return regex;
}

const RegexPtr& orderedListItem()
{
    static const RegexPtr regex = IcuRegex::compile(QStringLiteral("^\\d+[.)]\\s"));
    return regex;
}

QString cleanedTitle(const QString& raw)
{
    static const std::array<std::pair<RegexPtr, QString>, 5> replacements = {{
        {IcuRegex::compile(QStringLiteral("`([^`]*)`")), QStringLiteral("$1")},
        {IcuRegex::compile(QStringLiteral("\\[\\[([^\\]|]+)\\|([^\\]]+)\\]\\]")), QStringLiteral("$2")},
        {IcuRegex::compile(QStringLiteral("\\[\\[([^\\]]+)\\]\\]")), QStringLiteral("$1")},
        {IcuRegex::compile(QStringLiteral("\\[([^\\]]*)\\]\\([^)]*\\)")), QStringLiteral("$1")},
        {IcuRegex::compile(QStringLiteral("(\\*\\*|\\*|~~)")), QString()},
    }};
    QString title = raw;
    for (const auto& [regex, replacement] : replacements) {
        if (regex)
            title = regex->replaceAll(title, replacement);
    }
    return UnicodeText::trimmedWhitespace(title);
}

bool consistsOnlyOf(const QString& text, QChar c)
{
    if (text.isEmpty())
        return false;
    for (QChar ch : text) {
        if (ch != c)
            return false;
    }
    return true;
}

// Level of an ATX heading line (untrimmed), or 0.
int atxLevel(const QString& line, qsizetype* titleStart)
{
    qsizetype i = 0;
    while (i < line.size() && i < 3 && line.at(i) == QLatin1Char(' '))
        ++i;
    const qsizetype hashStart = i;
    while (i < line.size() && line.at(i) == QLatin1Char('#'))
        ++i;
    const qsizetype level = i - hashStart;
    if (level < 1 || level > 6)
        return 0;
    if (i < line.size() && line.at(i) != QLatin1Char(' ') && line.at(i) != QLatin1Char('\t'))
        return 0;
    *titleStart = i;
    return int(level);
}

bool isSetextCandidate(const QString& trimmed)
{
    if (trimmed.isEmpty())
        return false;
    const QChar first = trimmed.at(0);
    if (first == QLatin1Char('>') || first == QLatin1Char('|') || first == QLatin1Char('#'))
        return false;
    if ((first == QLatin1Char('-') || first == QLatin1Char('*') || first == QLatin1Char('+'))
        && trimmed.size() > 1 && trimmed.at(1) == QLatin1Char(' '))
        return false;
    // The pattern needs a decimal digit first; most lines are spared the search.
    if (first.isDigit() || first.isHighSurrogate()) {
        if (const RegexPtr& regex = orderedListItem(); regex && regex->contains(trimmed))
            return false;
    }
    return !consistsOnlyOf(trimmed, QLatin1Char('-')) && !consistsOnlyOf(trimmed, QLatin1Char('='));
}

} // namespace

QList<Heading> headings(const QString& text)
{
    QList<Heading> result;
    const QList<MarkdownLines::Line> lines = MarkdownLines::keepingTerminators(text);

    qsizetype offset = 0;
    FrontmatterAndFenceTracker literalBlocks;
    bool hasCandidate = false;
    QString candidateText;
    qsizetype candidateLocation = 0;
    qsizetype candidateLength = 0;
    qsizetype candidateLineNumber = 0;

    auto addHeading = [&](int level, const QString& rawTitle, qsizetype lineNumber, qsizetype location, qsizetype length) {
        const QString title = cleanedTitle(rawTitle);
        if (title.isEmpty())
            return;
        result.append(Heading{result.size(), level, title, lineNumber, location, length});
    };

    for (qsizetype index = 0; index < lines.size(); ++index) {
        const MarkdownLines::Line& line = lines[index];
        const qsizetype lineStart = offset;
        offset += line.text.size() + line.terminator.size();
        const QString trimmed = UnicodeText::trimmedWhitespace(line.text);
        const bool wasCandidate = hasCandidate;
        hasCandidate = false;

        if (literalBlocks.skips(index, trimmed))
            continue;
        if (wasCandidate) {
            const bool equals = consistsOnlyOf(trimmed, QLatin1Char('='));
            if (equals || consistsOnlyOf(trimmed, QLatin1Char('-'))) {
                addHeading(equals ? 1 : 2, candidateText, candidateLineNumber, candidateLocation, candidateLength);
                continue;
            }
        }
        qsizetype titleStart = 0;
        if (const int level = atxLevel(line.text, &titleStart); level > 0) {
            QString raw = UnicodeText::trimmedWhitespaceAndNewlines(line.text.mid(titleStart));
            if (const RegexPtr& regex = trailingHashes())
                raw = regex->replaceAll(raw, QString());
            addHeading(level, raw, index + 1, lineStart, line.text.size());
            continue;
        }
        if (isSetextCandidate(trimmed)) {
            hasCandidate = true;
            candidateText = trimmed;
            candidateLocation = lineStart;
            candidateLength = line.text.size();
            candidateLineNumber = index + 1;
        }
    }
    return result;
}

} // namespace cindral::DocumentOutline
