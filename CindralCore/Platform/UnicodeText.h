#pragma once

#include <QList>
#include <QByteArray>
#include <QString>

#include <optional>

namespace cindral::UnicodeText {

// Tab or a Unicode space separator (general category Zs).
bool isWhitespace(char32_t c);
// A line terminator: U+000A to U+000D, U+0085, U+2028, U+2029.
bool isNewline(char32_t c);
bool isWhitespaceOrNewline(char32_t c);

// Removes tabs and space separators from both ends.
QString trimmedWhitespace(const QString& text);
// Removes tabs, space separators and line terminators from both ends.
QString trimmedWhitespaceAndNewlines(const QString& text);

// Extended grapheme clusters (user-perceived characters).
qsizetype graphemeCount(const QString& text);
// UTF-16 offsets where clusters start, followed by the text's length.
QList<qsizetype> graphemeBoundaries(const QString& text);
// The first `count` clusters of the text.
QString prefixGraphemes(const QString& text, qsizetype count);

// Locale-independent full case mapping.
QString lowercased(const QString& text);
QString uppercased(const QString& text);

// Unicode normalisation forms.
QString nfc(const QString& text);
QString nfd(const QString& text);
// True when the texts are canonically equivalent.
bool canonicallyEqual(const QString& a, const QString& b);

// The bytes as UTF-8 text, or nothing when they are not valid UTF-8 (an
// incomplete sequence at the end included).
std::optional<QString> decodeUtf8(const QByteArray& bytes);

// The Unicode scalar values of a text (lone surrogates become U+FFFD).
QList<char32_t> scalars(const QString& text);

} // namespace cindral::UnicodeText
