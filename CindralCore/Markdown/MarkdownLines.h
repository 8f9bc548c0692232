#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cindral {

// Cuts note text into lines and puts it back byte for byte. A line ends at
// LF, U+000B, U+000C, CR, U+0085, U+2028 or U+2029; CR LF is one terminator.
namespace MarkdownLines {

struct Line {
    QString text;       // the line without its terminator
    QString terminator; // the exact terminator, empty for the last line
    bool operator==(const Line&) const = default;
};

// Line texts without terminators; a text of n terminators gives n + 1 lines.
QStringList split(const QString& text);
// Line records; reassemble(keepingTerminators(t)) == t for every text.
QList<Line> keepingTerminators(const QString& text);
QString reassemble(const QList<Line>& lines);
QString join(const QStringList& lines, const QString& ending);
// Every terminator (CR LF as one) replaced by `ending`.
QString convertingLineEndings(const QString& text, const QString& ending);
// "\r\n", "\r" or "\n": the ending the text mostly uses (ties go to CR LF).
QString dominantEnding(const QString& text);

// Length in UTF-16 units of the terminator starting at `index`, or 0.
qsizetype terminatorLength(const QString& text, qsizetype index);
bool isTerminator(QChar c);

} // namespace MarkdownLines

} // namespace cindral
