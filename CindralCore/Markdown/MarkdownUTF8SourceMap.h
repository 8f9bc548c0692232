#pragma once

#include "Markdown/CMarkDocument.h"
#include "Markdown/TextRange.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace cindral {

// Maps the parser's positions (1-based lines, 1-based UTF-8 byte columns) to
// byte offsets of the parsed text, and byte ranges to UTF-16 ranges. Built
// once from the text and immutable afterwards; a line ends at LF, CR or CR LF.
class MarkdownUTF8SourceMap {
public:
    MarkdownUTF8SourceMap() : MarkdownUTF8SourceMap(QByteArray()) {}
    explicit MarkdownUTF8SourceMap(const QString& text) : MarkdownUTF8SourceMap(text.toUtf8()) {}
    explicit MarkdownUTF8SourceMap(const QByteArray& utf8);

    // The UTF-8 text that was parsed.
    const QByteArray& source() const { return m_source; }
    // Byte offset at which each line starts; entry 0 is 0.
    const QList<qsizetype>& starts() const { return m_starts; }
    qsizetype bytes() const { return m_source.size(); }
    // Every byte below 0x80: byte offsets equal UTF-16 offsets.
    bool ascii() const { return m_ascii; }

    // A line outside the text gives bytes(); a column below 1 counts as 1;
    // the result never exceeds bytes().
    qsizetype byteOffset(int line, int column) const;
    // The bytes of a node's range, its last byte included.
    TextRange byteRange(const CMarkSourceRange& range) const;
    // Byte ranges of this text as UTF-16 ranges, sorted, merged where they
    // overlap or touch; empty ranges and ranges past the end are dropped.
    QList<TextRange> utf16Ranges(QList<TextRange> byteRanges) const;

private:
    QByteArray m_source;
    QList<qsizetype> m_starts;
    bool m_ascii = true;
};

} // namespace cindral
