#include "Markdown/MarkdownLines.h"

namespace cindral::MarkdownLines {

bool isTerminator(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= 0x0A && u <= 0x0D) || u == 0x85 || u == 0x2028 || u == 0x2029;
}

qsizetype terminatorLength(const QString& text, qsizetype index)
{
    if (index < 0 || index >= text.size() || !isTerminator(text.at(index)))
        return 0;
    if (text.at(index) == QLatin1Char('\r') && index + 1 < text.size() && text.at(index + 1) == QLatin1Char('\n'))
        return 2;
    return 1;
}

// Calls visit(lineStart, lineLength, terminatorLength) for every line. A CR
// LF pair is one terminator; a CR before a combining mark still ends the line
// because terminators are control characters that never join a cluster.
template <typename Visit>
static void forEachLine(const QString& text, Visit visit)
{
    const qsizetype size = text.size();
    const QChar* data = text.constData();
    qsizetype start = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (!isTerminator(data[i]))
            continue;
        const qsizetype termLength = (data[i] == QLatin1Char('\r') && i + 1 < size && data[i + 1] == QLatin1Char('\n')) ? 2 : 1;
        visit(start, i - start, termLength);
        i += termLength - 1;
        start = i + 1;
    }
    visit(start, size - start, 0);
}

QStringList split(const QString& text)
{
    QStringList lines;
    forEachLine(text, [&](qsizetype start, qsizetype length, qsizetype) { lines.append(text.mid(start, length)); });
    return lines;
}

QList<Line> keepingTerminators(const QString& text)
{
    QList<Line> lines;
    forEachLine(text, [&](qsizetype start, qsizetype length, qsizetype termLength) {
        lines.append(Line{text.mid(start, length), text.mid(start + length, termLength)});
    });
    return lines;
}

QString reassemble(const QList<Line>& lines)
{
    qsizetype total = 0;
    for (const Line& line : lines)
        total += line.text.size() + line.terminator.size();
    QString out;
    out.reserve(total);
    for (const Line& line : lines) {
        out += line.text;
        out += line.terminator;
    }
    return out;
}

QString join(const QStringList& lines, const QString& ending)
{
    return lines.join(ending);
}

QString convertingLineEndings(const QString& text, const QString& ending)
{
    QString out;
    out.reserve(text.size());
    forEachLine(text, [&](qsizetype start, qsizetype length, qsizetype termLength) {
        out += QStringView(text).mid(start, length);
        if (termLength > 0)
            out += ending;
    });
    return out;
}

QString dominantEnding(const QString& text)
{
    qsizetype crlf = 0;
    qsizetype cr = 0;
    qsizetype lf = 0;
    forEachLine(text, [&](qsizetype start, qsizetype length, qsizetype termLength) {
        if (termLength == 2)
            ++crlf;
        else if (termLength == 1 && text.at(start + length) == QLatin1Char('\r'))
            ++cr;
        else if (termLength == 1)
            ++lf;
    });
    if (crlf > 0 && crlf >= cr && crlf >= lf)
        return QStringLiteral("\r\n");
    if (cr > lf)
        return QStringLiteral("\r");
    return QStringLiteral("\n");
}

} // namespace cindral::MarkdownLines
