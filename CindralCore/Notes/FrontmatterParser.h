#pragma once

#include "Notes/FrontmatterValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace cindral {

// One "key: value" pair of a frontmatter block, key as written.
struct FrontmatterProperty {
    QString key;
    FrontmatterValue value;
    bool operator==(const FrontmatterProperty&) const = default;
};

// Reads (and writes) the leading "---" block of a note in a small YAML-like
// dialect. Reading never fails: lines it cannot use are skipped. Every
// function is pure and thread-safe.
namespace FrontmatterParser {

// The reader looks at no more than this many lines after the opening line.
inline constexpr int maximumContentLines = 201;

struct Block {
    QStringList lines;                  // content lines, untrimmed, without terminators
    std::optional<int> closingIndex;    // line index of the closing delimiter (opening line is 0)
    qsizetype bodyOffset = -1;          // UTF-16 offset just past the closing line, -1 when unclosed
};

// The block's content lines, or absent when the text opens no block or the
// block is not closed (an over-long block gives its first 201 lines unclosed).
std::optional<Block> blockLines(const QString& text);

// Properties of the leading block in file order; duplicate keys are kept.
QList<FrontmatterProperty> properties(const QString& text);
// Aliases under "aliases"/"alias", de-duplicated case-insensitively.
QStringList aliases(const QString& text);
// Tags under "tags"/"tag", de-duplicated case-insensitively.
QStringList tags(const QString& text);
// The same from an already read property list, so that a caller that needs
// several of them parses the block once.
QStringList aliases(const QList<FrontmatterProperty>& properties);
QStringList tags(const QList<FrontmatterProperty>& properties);
// Lines from the opening line through the closing delimiter; 0 without a closed block.
int frontmatterLineCount(const QString& text);
// The text after the closing delimiter's line; unchanged without a closed block.
QString strippingFrontmatter(const QString& text);

// True when the string, trimmed of blanks and unquoted, starts with YYYY-MM-DD.
bool looksLikeISODate(const QString& string);
// Trimmed of spaces, then unquoted.
QString decodedScalarText(const QString& string);
// A raw value (text after the colon) as the reader types it.
FrontmatterValue parsedRawValue(const QString& raw);
// Removes matching outer quotes and their escapes; other strings unchanged.
QString unquoted(const QString& string);

// Writing. Every untouched line keeps its bytes and its own line ending.

// Sets, replaces or removes one property and returns the new text. With
// listValues the property becomes that inline list (an empty list removes
// it); otherwise `value` trimmed of blanks is the scalar (empty removes it).
// asText (always on for "title") makes the scalar read back as text.
// The text comes back unchanged when the block is not closed within the
// reader's limit, when an added line would push the closing line past it,
// and when the key or a value could not read back as written (a line break
// anywhere, or a key that is empty, indented, holds ":" or starts with "-"
// or "#").
QString settingProperty(const QString& text, const QString& key, const QString& value,
                        const std::optional<QStringList>& listValues = std::nullopt, bool asText = false);
// True when the key, trimmed and lower-cased, is "title".
bool isTextIntentKey(const QString& key);
// True unless the string written bare reads back as the same text.
bool bareScalarChangesText(const QString& string);
// The string in double quotes, backslashes and double quotes escaped.
QString yamlDoubleQuotedScalar(const QString& string);
// The value as settingProperty writes it after "key: ".
QString formattedScalar(const QString& value, bool textIntent);
QString formattedList(const QStringList& items);

} // namespace FrontmatterParser

} // namespace cindral
