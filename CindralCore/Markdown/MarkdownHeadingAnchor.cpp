#include "Markdown/MarkdownHeadingAnchor.h"

#include "Markdown/MarkdownLines.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <QStringList>

namespace cindral::MarkdownHeadingAnchor {

namespace {

const IcuRegex& headingPattern()
{
    static const std::shared_ptr<const IcuRegex> pattern =
        IcuRegex::compile(QStringLiteral("^[ \\t]{0,3}(#{1,6})(?:[ \\t]+(.*?))?[ \\t]*#*[ \\t]*$"));
    Q_ASSERT(pattern);
    return *pattern;
}

// Lower-cased, split at white space and line ends, joined by single spaces.
QString normalisedKey(const QString& text)
{
    const QString lower = UnicodeText::lowercased(text);
    QString key;
    key.reserve(lower.size());
    bool pendingSpace = false;
    for (qsizetype i = 0; i < lower.size();) {
        char32_t c = lower[i].unicode();
        qsizetype width = 1;
        if (lower[i].isHighSurrogate() && i + 1 < lower.size() && lower[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(lower[i], lower[i + 1]);
            width = 2;
        }
        if (UnicodeText::isWhitespaceOrNewline(c)) {
            pendingSpace = !key.isEmpty();
        } else {
            if (pendingSpace)
                key += QLatin1Char(' ');
            pendingSpace = false;
            key += QStringView(lower).mid(i, width);
        }
        i += width;
    }
    return key;
}

// Cheap pre-test so that most lines never reach the regular expression.
bool mayBeHeading(const QString& line)
{
    qsizetype i = 0;
    while (i < line.size() && i < 3 && (line[i] == QLatin1Char(' ') || line[i] == QLatin1Char('\t')))
        ++i;
    return i < line.size() && line[i] == QLatin1Char('#');
}

} // namespace

std::optional<QString> headingText(const QString& line)
{
    if (!mayBeHeading(line))
        return std::nullopt;
    const std::optional<RegexMatch> match = headingPattern().entireMatch(line);
    if (!match)
        return std::nullopt;
    if (!match->hasGroup(2))
        return QString();
    return UnicodeText::trimmedWhitespace(match->captured(line, 2));
}

std::optional<qsizetype> offset(const QString& headingFragment, const QString& text)
{
    QString piece;
    const QStringList pieces = headingFragment.split(QLatin1Char('#'), Qt::SkipEmptyParts);
    for (qsizetype i = pieces.size() - 1; i >= 0; --i) {
        const QString trimmed = UnicodeText::trimmedWhitespace(pieces[i]);
        if (!trimmed.isEmpty()) {
            piece = trimmed;
            break;
        }
    }
    if (piece.isEmpty() || piece.startsWith(QLatin1Char('^')))
        return std::nullopt;
    const QString key = normalisedKey(piece);
    if (key.isEmpty())
        return std::nullopt;

    qsizetype lineOffset = 0;
    for (const MarkdownLines::Line& line : MarkdownLines::keepingTerminators(text)) {
        if (const std::optional<QString> heading = headingText(line.text)) {
            if (normalisedKey(*heading) == key)
                return lineOffset;
        }
        lineOffset += line.text.size() + line.terminator.size();
    }
    return std::nullopt;
}

} // namespace cindral::MarkdownHeadingAnchor
