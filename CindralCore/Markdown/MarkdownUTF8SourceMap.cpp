#include "Markdown/MarkdownUTF8SourceMap.h"

#include <algorithm>

namespace cindral {

MarkdownUTF8SourceMap::MarkdownUTF8SourceMap(const QByteArray& utf8) : m_source(utf8)
{
    m_starts.append(0);
    const auto* data = reinterpret_cast<const unsigned char*>(m_source.constData());
    const qsizetype size = m_source.size();
    unsigned char previous = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const unsigned char byte = data[i];
        if (byte >= 0x80)
            m_ascii = false;
        if (byte == '\n' && previous == '\r')
            m_starts.last() = i + 1; // CR LF ends one line
        else if (byte == '\n' || byte == '\r')
            m_starts.append(i + 1);
        previous = byte;
    }
}

qsizetype MarkdownUTF8SourceMap::byteOffset(int line, int column) const
{
    if (line < 1 || line > m_starts.size())
        return bytes();
    return std::min(m_starts[line - 1] + std::max(column, 1) - 1, bytes());
}

TextRange MarkdownUTF8SourceMap::byteRange(const CMarkSourceRange& range) const
{
    const qsizetype start = byteOffset(range.startLine, range.startColumn);
    // The parser's end column names the last byte; a column of 0 means the
    // node ended with the line before.
    const qsizetype end = range.endColumn >= 1 ? std::min(byteOffset(range.endLine, range.endColumn) + 1, bytes())
                                               : byteOffset(range.endLine, 1);
    return TextRange{start, std::max<qsizetype>(end - start, 0)};
}

QList<TextRange> MarkdownUTF8SourceMap::utf16Ranges(QList<TextRange> byteRanges) const
{
    std::stable_sort(byteRanges.begin(), byteRanges.end(),
                     [](const TextRange& a, const TextRange& b) { return a.location < b.location; });
    QList<TextRange> merged;
    for (const TextRange& range : std::as_const(byteRanges)) {
        if (range.length <= 0)
            continue;
        if (!merged.isEmpty() && range.location <= merged.last().end()) {
            TextRange& last = merged.last();
            last.length = std::max(last.end(), range.end()) - last.location;
        } else {
            merged.append(range);
        }
    }
    if (m_ascii || merged.isEmpty())
        return merged;

    // Map only the offsets the ranges need, in one walk over the bytes.
    QList<qsizetype> needed;
    needed.reserve(merged.size() * 2);
    for (const TextRange& range : std::as_const(merged)) {
        needed.append(range.location);
        needed.append(range.end());
    }
    std::sort(needed.begin(), needed.end());
    needed.erase(std::unique(needed.begin(), needed.end()), needed.end());
    QList<qsizetype> mapped(needed.size(), -1);

    const auto* data = reinterpret_cast<const unsigned char*>(m_source.constData());
    const qsizetype size = m_source.size();
    qsizetype k = 0;
    while (k < needed.size() && needed[k] < 0)
        ++k;
    qsizetype units = 0;
    for (qsizetype n = 0; n < size && k < needed.size(); ++n) {
        while (k < needed.size() && needed[k] == n)
            mapped[k++] = units;
        const unsigned char byte = data[n];
        if (byte < 0x80 || (byte >= 0xC0 && byte <= 0xEF))
            units += 1;
        else if (byte >= 0xF0)
            units += 2;
    }
    if (k < needed.size() && needed[k] == size)
        mapped[k] = units;

    auto lookup = [&](qsizetype offset) -> qsizetype {
        const auto found = std::lower_bound(needed.cbegin(), needed.cend(), offset);
        return found != needed.cend() && *found == offset ? mapped[found - needed.cbegin()] : -1;
    };
    QList<TextRange> result;
    result.reserve(merged.size());
    for (const TextRange& range : std::as_const(merged)) {
        const qsizetype start = lookup(range.location);
        const qsizetype end = lookup(range.end());
        if (start >= 0 && end >= 0)
            result.append(TextRange{start, end - start});
    }
    return result;
}

} // namespace cindral
