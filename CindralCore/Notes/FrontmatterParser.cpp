#include "Notes/FrontmatterParser.h"

#include "Markdown/MarkdownLines.h"
#include "Notes/LineCursor.h"
#include "Platform/UnicodeText.h"

#include <QSet>

#include <cstdlib>
#include <locale.h>
#include <unicode/uchar.h>

namespace cindral::FrontmatterParser {

namespace {

bool isDelimiter(const QString& trimmed)
{
    return trimmed == QLatin1String("---") || trimmed == QLatin1String("...");
}

bool isAscii(QStringView s)
{
    for (QChar c : s) {
        if (c.unicode() >= 0x80)
            return false;
    }
    return true;
}

// Locale-independent lower-casing; ASCII text needs no case tables.
QString lowered(const QString& s)
{
    return isAscii(s) ? s.toLower() : UnicodeText::lowercased(s);
}

bool isNumericScalar(char32_t c)
{
    const int8_t type = u_charType(static_cast<UChar32>(c));
    return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

char32_t firstScalar(const QString& text, qsizetype from)
{
    const QChar c = text.at(from);
    if (c.isHighSurrogate() && from + 1 < text.size() && text.at(from + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, text.at(from + 1));
    return c.unicode();
}

// The first `count` character starts (and the end of the last one), fewer
// when the text is shorter. Plain ASCII without CR needs no segmentation.
QList<qsizetype> leadingCharacterBounds(const QString& text, qsizetype count)
{
    const qsizetype probe = std::min<qsizetype>(text.size(), count + 1);
    bool plain = true;
    for (qsizetype i = 0; i < probe && plain; ++i) {
        const char16_t u = text.at(i).unicode();
        plain = u < 0x80 && u != u'\r';
    }
    QList<qsizetype> bounds;
    if (plain) {
        const qsizetype n = std::min<qsizetype>(text.size(), count);
        for (qsizetype i = 0; i <= n; ++i)
            bounds.append(i);
        return bounds;
    }
    bounds = UnicodeText::graphemeBoundaries(text);
    if (bounds.size() > count + 1)
        bounds.resize(count + 1);
    return bounds;
}

bool isAsciiDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool hasDateShape(const QString& value)
{
    if (value.size() < 10)
        return false;
    // Plain ASCII without CR: every code unit is one character.
    if (isAscii(QStringView(value).left(12)) && !QStringView(value).left(12).contains(u'\r')) {
        for (int i = 0; i < 10; ++i) {
            if ((i == 4 || i == 7) ? value.at(i) != u'-' : !isAsciiDigit(value.at(i)))
                return false;
        }
        return value.size() == 10 || value.at(10) == u'T' || value.at(10) == u' ';
    }
    const QList<qsizetype> bounds = leadingCharacterBounds(value, 11);
    const qsizetype characters = bounds.size() - 1;
    if (characters < 10)
        return false;
    for (int i = 0; i < 10; ++i) {
        const qsizetype start = bounds.at(i);
        if (i == 4 || i == 7) {
            if (bounds.at(i + 1) - start != 1 || value.at(start) != u'-')
                return false;
        } else if (!isNumericScalar(firstScalar(value, start))) {
            return false;
        }
    }
    if (characters == 10 && bounds.at(10) == value.size())
        return true;
    const qsizetype eleventh = bounds.at(10);
    const qsizetype eleventhLength = bounds.size() > 11 ? bounds.at(11) - eleventh : value.size() - eleventh;
    return eleventhLength == 1 && (value.at(eleventh) == u'T' || value.at(eleventh) == u' ');
}

// The first ten characters of a date-shaped value.
QString datePrefix(const QString& value)
{
    const QList<qsizetype> bounds = leadingCharacterBounds(value, 10);
    return value.left(bounds.last());
}

bool isQuoted(const QString& s)
{
    if (s.size() < 2)
        return false;
    const QChar first = s.front();
    const QChar last = s.back();
    return (first == u'"' && last == u'"') || (first == u'\'' && last == u'\'');
}

// The POSIX strtod grammar in the POSIX locale, whole string, no leading space.
std::optional<double> parsedDouble(const QString& value)
{
    if (value.isEmpty())
        return std::nullopt;
    for (QChar c : value) {
        if (c.unicode() >= 0x80 || c.unicode() == 0)
            return std::nullopt;
    }
    const char first = static_cast<char>(value.front().unicode());
    if (first == ' ' || (first >= '\t' && first <= '\r'))
        return std::nullopt;
    static const locale_t posix = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const QByteArray bytes = value.toLatin1();
    char* end = nullptr;
    const double result = strtod_l(bytes.constData(), &end, posix);
    if (end != bytes.constData() + bytes.size())
        return std::nullopt;
    return result;
}

// Splits the inside of "[...]" at commas that stand outside quotes; the
// pieces keep their quotes.
QStringList splitInlineList(const QString& inner)
{
    QStringList pieces;
    QString current;
    QChar quote;
    bool inQuote = false;
    bool escaped = false;
    for (QChar c : inner) {
        if (inQuote) {
            current.append(c);
            if (escaped)
                escaped = false;
            else if (quote == u'"' && c == u'\\')
                escaped = true;
            else if (c == quote)
                inQuote = false;
        } else if (c == u'"' || c == u'\'') {
            current.append(c);
            quote = c;
            inQuote = true;
        } else if (c == u',') {
            pieces.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!UnicodeText::trimmedWhitespace(current).isEmpty())
        pieces.append(current);
    return pieces;
}

FrontmatterValue parsedScalar(const QString& raw)
{
    if (isQuoted(raw))
        return FrontmatterValue::fromText(unquoted(raw));
    if (raw.size() >= 2 && raw.size() <= 5) {
        const QString lower = lowered(raw);
        if (lower == QLatin1String("true") || lower == QLatin1String("yes"))
            return FrontmatterValue::fromBool(true);
        if (lower == QLatin1String("false") || lower == QLatin1String("no"))
            return FrontmatterValue::fromBool(false);
    }
    if (hasDateShape(raw))
        return FrontmatterValue::fromDate(datePrefix(raw));
    if (const std::optional<double> number = parsedDouble(raw))
        return FrontmatterValue::fromNumber(*number);
    return FrontmatterValue::fromText(raw);
}

bool isListItemLine(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1String("- ")) || trimmed == QLatin1String("-");
}

// Adds a candidate unless a case-insensitively equal one came before.
void appendUnique(QStringList& result, QSet<QString>& seen, const QString& candidate)
{
    if (candidate.isEmpty())
        return;
    const QString key = lowered(candidate);
    if (seen.contains(key))
        return;
    seen.insert(key);
    result.append(candidate);
}

bool keyIs(const QString& key, QLatin1String a, QLatin1String b)
{
    const QString lower = lowered(key);
    return lower == a || lower == b;
}

QString trimmedTagCharacters(const QString& s)
{
    auto isTrimmed = [](QChar c) {
        return c == u' ' || c == u'\t' || c == u'\n' || c == u'"' || c == u'\'' || c == u'#';
    };
    qsizetype start = 0;
    qsizetype end = s.size();
    while (start < end && isTrimmed(s.at(start)))
        ++start;
    while (end > start && isTrimmed(s.at(end - 1)))
        --end;
    return s.mid(start, end - start);
}

} // namespace

std::optional<Block> blockLines(const QString& text)
{
    LineCursor cursor(text);
    QString line;
    if (!cursor.next(line) || UnicodeText::trimmedWhitespace(line) != QLatin1String("---"))
        return std::nullopt;
    Block block;
    while (cursor.next(line)) {
        if (isDelimiter(UnicodeText::trimmedWhitespace(line))) {
            block.closingIndex = int(block.lines.size()) + 1;
            block.bodyOffset = cursor.position();
            return block;
        }
        block.lines.append(line);
        if (block.lines.size() >= maximumContentLines)
            return block;
    }
    return std::nullopt;
}

QString unquoted(const QString& string)
{
    if (!isQuoted(string))
        return string;
    const QString inner = string.mid(1, string.size() - 2);
    if (string.front() == u'\'')
        return QString(inner).replace(QLatin1String("''"), QLatin1String("'"));
    QString result;
    result.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner.at(i);
        if (c == u'\\' && i + 1 < inner.size() && (inner.at(i + 1) == u'"' || inner.at(i + 1) == u'\\')) {
            result.append(inner.at(i + 1));
            ++i;
        } else {
            result.append(c);
        }
    }
    return result;
}

QString decodedScalarText(const QString& string)
{
    return unquoted(UnicodeText::trimmedWhitespace(string));
}

bool looksLikeISODate(const QString& string)
{
    return hasDateShape(unquoted(UnicodeText::trimmedWhitespaceAndNewlines(string)));
}

FrontmatterValue parsedRawValue(const QString& raw)
{
    if (raw.startsWith(u'[') && raw.endsWith(u']') && raw.size() >= 2) {
        QStringList items;
        for (const QString& piece : splitInlineList(raw.mid(1, raw.size() - 2))) {
            const QString item = unquoted(UnicodeText::trimmedWhitespace(piece));
            if (!item.isEmpty())
                items.append(item);
        }
        return FrontmatterValue::fromList(items);
    }
    return parsedScalar(raw);
}

QList<FrontmatterProperty> properties(const QString& text)
{
    QList<FrontmatterProperty> result;
    const std::optional<Block> block = blockLines(text);
    if (!block)
        return result;
    std::optional<QString> pendingKey;
    QStringList pendingItems;
    for (const QString& line : block->lines) {
        const QString trimmed = UnicodeText::trimmedWhitespace(line);
        if (trimmed.isEmpty() || trimmed.startsWith(u'#'))
            continue;
        if (isListItemLine(trimmed)) {
            if (pendingKey) {
                const QString item = unquoted(UnicodeText::trimmedWhitespace(trimmed.mid(1)));
                if (!item.isEmpty())
                    pendingItems.append(item);
            }
            continue;
        }
        const qsizetype colon = line.indexOf(u':');
        if (colon < 0)
            continue;
        const QString key = UnicodeText::trimmedWhitespace(line.left(colon));
        if (key.isEmpty() || key.startsWith(u'-'))
            continue;
        if (line.startsWith(u' ') || line.startsWith(u'\t'))
            continue;
        if (pendingKey) {
            result.append({*pendingKey, FrontmatterValue::fromList(pendingItems)});
            pendingKey.reset();
            pendingItems.clear();
        }
        const QString raw = UnicodeText::trimmedWhitespace(line.mid(colon + 1));
        if (raw.isEmpty())
            pendingKey = key;
        else
            result.append({key, parsedRawValue(raw)});
    }
    if (pendingKey)
        result.append({*pendingKey, FrontmatterValue::fromList(pendingItems)});
    return result;
}

QStringList aliases(const QString& text)
{
    return aliases(properties(text));
}

QStringList aliases(const QList<FrontmatterProperty>& properties)
{
    QStringList result;
    QSet<QString> seen;
    for (const FrontmatterProperty& property : properties) {
        if (!keyIs(property.key, QLatin1String("aliases"), QLatin1String("alias")))
            continue;
        const QStringList candidates = property.value.isList() ? property.value.list()
                                                                : QStringList{property.value.displayString()};
        for (const QString& candidate : candidates)
            appendUnique(result, seen, UnicodeText::trimmedWhitespaceAndNewlines(candidate));
    }
    return result;
}

QStringList tags(const QString& text)
{
    return tags(properties(text));
}

QStringList tags(const QList<FrontmatterProperty>& properties)
{
    QStringList result;
    QSet<QString> seen;
    for (const FrontmatterProperty& property : properties) {
        if (!keyIs(property.key, QLatin1String("tags"), QLatin1String("tag")))
            continue;
        QStringList candidates;
        if (property.value.isList()) {
            candidates = property.value.list();
        } else {
            QString display = UnicodeText::trimmedWhitespace(property.value.displayString());
            if (display.startsWith(u'[') && display.endsWith(u']') && display.size() >= 2)
                display = display.mid(1, display.size() - 2);
            QString current;
            for (QChar c : display) {
                if (c == u',' || c == u' ') {
                    if (!current.isEmpty())
                        candidates.append(current);
                    current.clear();
                } else {
                    current.append(c);
                }
            }
            if (!current.isEmpty())
                candidates.append(current);
        }
        for (const QString& candidate : candidates)
            appendUnique(result, seen, trimmedTagCharacters(candidate));
    }
    return result;
}

int frontmatterLineCount(const QString& text)
{
    const std::optional<Block> block = blockLines(text);
    return block && block->closingIndex ? *block->closingIndex + 1 : 0;
}

QString strippingFrontmatter(const QString& text)
{
    const std::optional<Block> block = blockLines(text);
    if (!block || !block->closingIndex)
        return text;
    return text.mid(block->bodyOffset);
}

} // namespace cindral::FrontmatterParser

namespace cindral::FrontmatterParser {

namespace {

bool containsLineBreak(const QString& s)
{
    for (QChar c : s) {
        if (MarkdownLines::isTerminator(c))
            return true;
    }
    return false;
}

// A key that the reader would see again as the same key.
bool isWritableKey(const QString& key)
{
    const QString trimmed = UnicodeText::trimmedWhitespace(key);
    if (trimmed.isEmpty() || containsLineBreak(key) || key.contains(u':'))
        return false;
    if (trimmed.startsWith(u'-') || trimmed.startsWith(u'#'))
        return false;
    return !key.startsWith(u' ') && !key.startsWith(u'\t');
}

bool listItemNeedsQuotes(const QString& item)
{
    for (QChar c : item) {
        switch (c.unicode()) {
        case u',': case u'"': case u'\'': case u'[': case u']': case u':': case u'#':
            return true;
        default:
            break;
        }
    }
    return item.startsWith(u'{') || UnicodeText::trimmedWhitespace(item) != item;
}

// Text before the first colon, trimmed and lower-cased, when the line is an
// unindented key line.
std::optional<QString> lineKey(const QString& line)
{
    if (line.startsWith(u' ') || line.startsWith(u'\t'))
        return std::nullopt;
    const qsizetype colon = line.indexOf(u':');
    if (colon < 0)
        return std::nullopt;
    return lowered(UnicodeText::trimmedWhitespace(line.left(colon)));
}

} // namespace

bool isTextIntentKey(const QString& key)
{
    return UnicodeText::lowercased(UnicodeText::trimmedWhitespace(key)) == QLatin1String("title");
}

bool bareScalarChangesText(const QString& string)
{
    return !(parsedRawValue(string) == FrontmatterValue::fromText(string));
}

QString yamlDoubleQuotedScalar(const QString& string)
{
    QString escaped = string;
    escaped.replace(QLatin1String("\\"), QLatin1String("\\\\"));
    escaped.replace(QLatin1String("\""), QLatin1String("\\\""));
    return u'"' + escaped + u'"';
}

QString formattedScalar(const QString& value, bool textIntent)
{
    const QString v = UnicodeText::trimmedWhitespaceAndNewlines(value);
    if (v.contains(u':') || v.contains(u'#') || v.contains(u'"') || v.startsWith(u'[') || v.startsWith(u'{')
        || v.startsWith(u'\''))
        return yamlDoubleQuotedScalar(v);
    if (textIntent && bareScalarChangesText(v))
        return yamlDoubleQuotedScalar(v);
    return v;
}

QString formattedList(const QStringList& items)
{
    QStringList written;
    written.reserve(items.size());
    for (const QString& item : items)
        written.append(listItemNeedsQuotes(item) ? yamlDoubleQuotedScalar(item) : item);
    return u'[' + written.join(QStringLiteral(", ")) + u']';
}

QString settingProperty(const QString& text, const QString& key, const QString& value,
                        const std::optional<QStringList>& listValues, bool asText)
{
    if (!isWritableKey(key))
        return text;
    const bool textIntent = asText || isTextIntentKey(key);
    bool removal = false;
    QString formatted;
    if (listValues) {
        for (const QString& item : *listValues) {
            if (containsLineBreak(item))
                return text;
        }
        removal = listValues->isEmpty();
        if (!removal)
            formatted = formattedList(*listValues);
    } else {
        const QString v = UnicodeText::trimmedWhitespaceAndNewlines(value);
        // A break inside the value would end the line early and the rest
        // would be read as other lines of the block.
        if (containsLineBreak(v))
            return text;
        removal = v.isEmpty();
        if (!removal)
            formatted = formattedScalar(v, textIntent);
    }

    LineCursor cursor(text);
    QString firstLine;
    cursor.next(firstLine);
    if (UnicodeText::trimmedWhitespace(firstLine) != QLatin1String("---")) {
        if (removal)
            return text;
        const QString ending = MarkdownLines::dominantEnding(text);
        QString result = QStringLiteral("---") + ending + key + QStringLiteral(": ") + formatted + ending
            + QStringLiteral("---") + ending;
        if (!text.isEmpty())
            result += ending + text;
        return result;
    }

    // Only a block that the reader sees as closed is edited, so that what is
    // written here always reads back.
    const std::optional<Block> block = blockLines(text);
    if (!block || !block->closingIndex)
        return text;
    const qsizetype closing = *block->closingIndex;
    // Only the block's own lines are cut into records; the body is appended
    // untouched, so that an edit costs the size of the block.
    QList<MarkdownLines::Line> records = MarkdownLines::keepingTerminators(text.left(block->bodyOffset));

    const QString wanted = UnicodeText::lowercased(key);
    qsizetype found = -1;
    for (qsizetype i = 1; i < closing; ++i) {
        if (lineKey(records[i].text) == wanted) {
            found = i;
            break;
        }
    }

    if (found >= 0) {
        qsizetype spanEnd = found + 1;
        while (spanEnd < closing && isListItemLine(UnicodeText::trimmedWhitespace(records[spanEnd].text)))
            ++spanEnd;
        if (removal) {
            records.remove(found, spanEnd - found);
        } else {
            const QString& line = records[found].text;
            MarkdownLines::Line replaced{line.left(line.indexOf(u':')) + QStringLiteral(": ") + formatted,
                                         records[spanEnd - 1].terminator};
            records.remove(found, spanEnd - found);
            records.insert(found, replaced);
        }
    } else {
        if (removal)
            return text;
        // The closing line must stay within the reader's limit.
        if (closing - 1 >= maximumContentLines - 1)
            return text;
        records.insert(closing,
                       MarkdownLines::Line{key + QStringLiteral(": ") + formatted, MarkdownLines::dominantEnding(text)});
    }
    QString result = MarkdownLines::reassemble(records);
    result.append(QStringView(text).mid(block->bodyOffset));
    return result;
}

} // namespace cindral::FrontmatterParser
