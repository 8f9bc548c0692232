#include "Notes/NoteDisplayTitle.h"

#include "Markdown/MarkdownLines.h"
#include "Notes/FrontmatterParser.h"
#include "Notes/LineCursor.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <QStringList>

#include <array>
#include <memory>
#include <unicode/uchar.h>

namespace cindral::NoteDisplayTitle {

namespace {

using RegexPtr = std::shared_ptr<const IcuRegex>;

// One user-perceived character, classified by its first scalar.
struct Character {
    QString text;
    char32_t scalar = 0;
    bool isLetter() const { return u_hasBinaryProperty(UChar32(scalar), UCHAR_ALPHABETIC); }
    bool isNumber() const { return u_getIntPropertyValue(UChar32(scalar), UCHAR_NUMERIC_TYPE) != U_NT_NONE; }
    bool isUppercase() const { return u_hasBinaryProperty(UChar32(scalar), UCHAR_UPPERCASE); }
    bool isLowercase() const { return u_hasBinaryProperty(UChar32(scalar), UCHAR_LOWERCASE); }
    bool isWhitespace() const { return u_hasBinaryProperty(UChar32(scalar), UCHAR_WHITE_SPACE); }
};

QList<Character> characters(const QString& text)
{
    QList<Character> result;
    const QList<qsizetype> bounds = UnicodeText::graphemeBoundaries(text);
    for (qsizetype i = 0; i + 1 < bounds.size(); ++i) {
        Character c;
        c.text = text.mid(bounds[i], bounds[i + 1] - bounds[i]);
        c.scalar = UnicodeText::scalars(c.text.left(2)).value(0);
        result.append(c);
    }
    return result;
}

QString joined(const QList<Character>& chars)
{
    QString s;
    for (const Character& c : chars)
        s += c.text;
    return s;
}

QString trimmed(const QString& s)
{
    return UnicodeText::trimmedWhitespaceAndNewlines(s);
}

// Splits at runs of white space (line breaks included), no empty pieces.
QStringList whitespaceSplit(const QString& text)
{
    QStringList words;
    QString current;
    for (const Character& c : characters(text)) {
        if (c.isWhitespace()) {
            if (!current.isEmpty())
                words.append(current);
            current.clear();
        } else {
            current += c.text;
        }
    }
    if (!current.isEmpty())
        words.append(current);
    return words;
}

QList<QList<Character>> splitAtUnderscoreAndHyphen(const QList<Character>& chars)
{
    QList<QList<Character>> parts;
    QList<Character> current;
    for (const Character& c : chars) {
        if (c.text == QLatin1String("_") || c.text == QLatin1String("-")) {
            if (!current.isEmpty())
                parts.append(current);
            current.clear();
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        parts.append(current);
    return parts;
}

bool isDateStamp(const QList<Character>& chars)
{
    if (chars.size() < 10)
        return false;
    for (int i = 0; i < 10; ++i) {
        if (i == 4 || i == 7) {
            if (chars[i].text != QLatin1String("-"))
                return false;
        } else if (!chars[i].isNumber()) {
            return false;
        }
    }
    return chars.size() == 10 || chars[10].text == QLatin1String("T") || chars[10].text == QLatin1String(" ");
}

bool isOrdinalSuffixRun(const QList<Character>& chars, qsizetype start)
{
    QString run;
    for (qsizetype i = start; i < chars.size() && chars[i].isLetter(); ++i)
        run += chars[i].text;
    const QString lower = UnicodeText::lowercased(run);
    return lower == QLatin1String("st") || lower == QLatin1String("nd") || lower == QLatin1String("rd")
        || lower == QLatin1String("th");
}

QList<QList<Character>> camelWords(const QList<Character>& piece)
{
    QList<QList<Character>> words;
    QList<Character> current;
    for (qsizetype i = 0; i < piece.size(); ++i) {
        const Character& c = piece[i];
        if (i > 0 && !current.isEmpty()) {
            const Character& prev = piece[i - 1];
            const bool split = (prev.isLowercase() && c.isUppercase()) || (prev.isLetter() && c.isNumber())
                || (prev.isNumber() && c.isLetter() && !isOrdinalSuffixRun(piece, i));
            if (split) {
                words.append(current);
                current.clear();
            }
        }
        current.append(c);
    }
    if (!current.isEmpty())
        words.append(current);
    return words;
}

QString normalisedCase(const QList<Character>& word, bool capitaliseLowercase, bool allCaps)
{
    const QString text = joined(word);
    if (word.isEmpty())
        return text;
    bool allUpper = true;
    bool allLower = true;
    for (const Character& c : word) {
        if (!c.isLetter())
            return text;
        allUpper = allUpper && c.isUppercase();
        allLower = allLower && c.isLowercase();
    }
    QString rest;
    for (qsizetype i = 1; i < word.size(); ++i)
        rest += word[i].text;
    if (allUpper)
        return allCaps ? UnicodeText::uppercased(word.first().text) + UnicodeText::lowercased(rest) : text;
    if (allLower && capitaliseLowercase)
        return UnicodeText::uppercased(word.first().text) + rest;
    return text;
}

QString collapsedWhitespace(const QString& text)
{
    return whitespaceSplit(text).join(u' ');
}

// Trims the given characters at both ends.
QString trimmedOf(const QString& text, QStringView set)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && set.contains(text.at(begin)))
        ++begin;
    while (end > begin && set.contains(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

std::optional<QString> frontmatterTitle(const QString& markdown)
{
    return frontmatterTitle(FrontmatterParser::properties(markdown));
}

std::optional<QString> frontmatterTitle(const QList<FrontmatterProperty>& properties)
{
    for (const FrontmatterProperty& property : properties) {
        if (property.key.size() != 5 || UnicodeText::lowercased(property.key) != QLatin1String("title"))
            continue;
        const QString title = trimmed(property.value.displayString());
        if (!title.isEmpty())
            return title;
    }
    return std::nullopt;
}

QString resolvedDisplayTitle(const std::optional<QString>& markdown, const QString& filename)
{
    if (markdown) {
        if (std::optional<QString> title = frontmatterTitle(*markdown))
            return *title;
    }
    return humanizedFilename(stripNotionExportSuffix(filename));
}

QString resolvedNoteTitle(const std::optional<QString>& markdown, const QString& filename)
{
    if (markdown) {
        if (std::optional<QString> title = frontmatterTitle(*markdown))
            return *title;
        if (isUntitledPlaceholderName(filename)) {
            if (std::optional<QString> draft = suggestedDraftName(*markdown))
                return *draft;
        }
    }
    return humanizedFilename(stripNotionExportSuffix(filename));
}

QString stripNotionExportSuffix(const QString& name)
{
    static const RegexPtr suffix = IcuRegex::compile(QStringLiteral("\\s+[0-9a-fA-F]{32}$"));
    const QString trimmedName = trimmed(name);
    if (!suffix)
        return trimmedName;
    const std::optional<RegexMatch> match = suffix->firstMatch(trimmedName);
    if (!match)
        return trimmedName;
    const QString shortened = trimmed(trimmedName.left(match->location()));
    return shortened.isEmpty() ? trimmedName : shortened;
}

bool isUntitledPlaceholderName(const QString& name)
{
    static const RegexPtr placeholder = IcuRegex::compile(QStringLiteral("^Untitled(\\s+\\d+)?$"));
    return placeholder && placeholder->contains(name);
}

std::optional<QString> suggestedDraftName(const QString& markdown)
{
    static const RegexPtr thematicBreak = IcuRegex::compile(QStringLiteral("^(-{3,}|\\*{3,}|_{3,})$"));
    struct Rewrite {
        RegexPtr regex;
        QString replacement;
    };
    static const std::array<Rewrite, 9> rewrites = {{
        {IcuRegex::compile(QStringLiteral("^#{1,6}\\s+")), QString()},
        {IcuRegex::compile(QStringLiteral("^>\\s?")), QString()},
        {IcuRegex::compile(QStringLiteral("^\\s*(?:[-*+]|\\d+\\.)\\s+(?:\\[[ xX-]\\]\\s*)?")), QString()},
        {IcuRegex::compile(QStringLiteral("!\\[([^\\]]*)\\]\\([^)]+\\)")), QStringLiteral("$1")},
        {IcuRegex::compile(QStringLiteral("!\\[\\[[^\\]]+\\]\\]")), QString()},
        {IcuRegex::compile(QStringLiteral("\\[([^\\]]+)\\]\\([^)]+\\)")), QStringLiteral("$1")},
        {IcuRegex::compile(QStringLiteral("\\[\\[([^\\]|]+)(?:\\|([^\\]]+))?\\]\\]")), QStringLiteral("$1")},
        {IcuRegex::compile(QStringLiteral("[*_`~]")), QString()},
        {IcuRegex::compile(QStringLiteral("\\s+")), QStringLiteral(" ")},
    }};

    // Lines are read one at a time: the name usually comes from the first few.
    qsizetype start = 0;
    LineCursor probe(markdown);
    QString line;
    probe.next(line);
    if (trimmed(line) == QLatin1String("---")) {
        while (probe.next(line)) {
            const QString t = trimmed(line);
            if (t == QLatin1String("---") || t == QLatin1String("...")) {
                if (probe.position() >= markdown.size())
                    return std::nullopt;
                start = probe.position();
                break;
            }
        }
    }
    LineCursor cursor(markdown, start);
    while (cursor.next(line)) {
        line = trimmed(line);
        if (line.isEmpty() || line.startsWith(u'|') || line.startsWith(QLatin1String("```"))
            || line.startsWith(QLatin1String("~~~")) || (thematicBreak && thematicBreak->contains(line)))
            continue;
        for (const Rewrite& rewrite : rewrites) {
            if (rewrite.regex)
                line = rewrite.regex->replaceAll(line, rewrite.replacement);
        }
        line = trimmed(line);
        const qsizetype count = UnicodeText::graphemeCount(line);
        if (count <= 2)
            continue;
        if (count <= 60)
            return line;
        return trimmed(UnicodeText::prefixGraphemes(line, 60));
    }
    return std::nullopt;
}

QString humanizedFilename(const QString& name)
{
    const QString trimmedName = trimmed(name);
    if (trimmedName.isEmpty())
        return trimmedName;
    const QList<Character> nameChars = characters(trimmedName);
    bool spaced = false;
    for (const Character& c : nameChars)
        spaced = spaced || c.isWhitespace();

    bool allCaps = false;
    if (!spaced) {
        const QList<QList<Character>> parts = splitAtUnderscoreAndHyphen(nameChars);
        bool anyLetter = false;
        bool everyLetterUpper = true;
        for (const Character& c : nameChars) {
            if (c.isLetter()) {
                anyLetter = true;
                everyLetterUpper = everyLetterUpper && c.isUppercase();
            }
        }
        bool longPart = false;
        for (const QList<Character>& part : parts) {
            int letters = 0;
            for (const Character& c : part)
                letters += c.isLetter() ? 1 : 0;
            longPart = longPart || letters > 3;
        }
        allCaps = parts.size() >= 2 && anyLetter && everyLetterUpper && longPart;
    }

    QStringList words;
    for (const QString& token : whitespaceSplit(trimmedName)) {
        const QList<Character> tokenChars = characters(token);
        if (isDateStamp(tokenChars)) {
            words.append(token);
            continue;
        }
        const QList<QList<Character>> pieces = splitAtUnderscoreAndHyphen(tokenChars);
        const bool camel = !spaced || pieces.size() >= 2;
        for (const QList<Character>& piece : pieces) {
            const QList<QList<Character>> pieceWords = camel ? camelWords(piece) : QList<QList<Character>>{piece};
            const bool capitalise = !spaced || pieces.size() >= 2 || pieceWords.size() >= 2;
            for (const QList<Character>& word : pieceWords)
                words.append(normalisedCase(word, capitalise, allCaps));
        }
    }
    return words.join(u' ');
}

QString humanizedFolderSegment(const QString& segment)
{
    static const RegexPtr orderingPrefix = IcuRegex::compile(QStringLiteral("^[0-9]+[\\s._-]+"));
    QString rest = trimmed(segment);
    if (orderingPrefix)
        rest = orderingPrefix->replaceFirst(rest, QString());
    qsizetype underscores = 0;
    while (underscores < rest.size() && rest.at(underscores) == u'_')
        ++underscores;
    return humanizedFilename(rest.mid(underscores));
}

bool declaredTitle(const QString& title, const QString& tracksFilename)
{
    const QString t = collapsedWhitespace(title);
    const QString f = collapsedWhitespace(tracksFilename);
    if (t.isEmpty() || f.isEmpty())
        return false;
    if (UnicodeText::canonicallyEqual(t, f))
        return true;
    QString safe = t;
    safe.replace(u'/', u'-').replace(u':', u'-').replace(u'\\', u'-');
    safe = collapsedWhitespace(trimmedOf(safe, u". "));
    return UnicodeText::canonicallyEqual(safe, f);
}

} // namespace cindral::NoteDisplayTitle
