#include "Intelligence/NoteSignalScanner.h"

#include "Markdown/MarkdownLines.h"
#include "Markdown/MarkdownWritingStatistics.h"
#include "Meetings/MeetingTranscriptCorpus.h"
#include "Platform/UnicodeText.h"
#include "Today/OpenLoopDetector.h"
#include "Today/TaskScanner.h"

namespace cindral::NoteSignalScanner {

namespace {

// A line of three backticks or three tildes. Returns the fence character,
// or a null QChar for any other line.
QChar fenceCharacter(const QString& trimmed)
{
    if (trimmed.isEmpty())
        return {};
    const QChar first = trimmed.at(0);
    if (first != u'`' && first != u'~')
        return {};
    return trimmed.startsWith(QString(3, first)) ? first : QChar();
}

// "decision" in the lower-cased line. Lower-casing maps ASCII to ASCII and
// makes these ASCII letters of nothing else, so an all-ASCII line needs no
// lower-cased copy: comparing ASCII letters without case decides.
bool mentionsDecision(const QString& line)
{
    static constexpr char16_t word[] = u"decision";
    constexpr qsizetype length = 8;
    const char16_t* data = reinterpret_cast<const char16_t*>(line.utf16());
    const qsizetype size = line.size();
    bool ascii = true;
    for (qsizetype i = 0; i < size; ++i) {
        if (data[i] >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (!ascii) {
        // The case-insensitive search only spares most lines the full
        // lower-casing, which alone decides (it folds no "ſ" into "s").
        return line.contains(QLatin1String("decision"), Qt::CaseInsensitive)
            && UnicodeText::lowercased(line).contains(QLatin1String("decision"));
    }
    // Setting bit 5 lower-cases an ASCII letter and makes no other ASCII
    // unit equal to one.
    for (qsizetype i = 0; i + length <= size; ++i) {
        qsizetype k = 0;
        while (k < length && char16_t(data[i + k] | 0x20) == word[k])
            ++k;
        if (k == length)
            return true;
    }
    return false;
}

} // namespace

NoteSignals scan(const QString& noteText)
{
    const QString corpus = MeetingTranscriptCorpus::excludingEmbeddedTranscript(noteText);
    NoteSignals result;

    // This fence rule is the signal count's own; tasks, open loops and words
    // follow theirs.
    // One split serves the signal, task and open-loop scans.
    const QStringList lines = MarkdownLines::split(corpus);
    QChar openFence;
    for (const QString& line : lines) {
        const QString trimmed = UnicodeText::trimmedWhitespace(line);
        const QChar fence = fenceCharacter(trimmed);
        if (!fence.isNull()) {
            if (openFence.isNull())
                openFence = fence;
            else if (openFence == fence)
                openFence = QChar();
            continue;
        }
        if (!openFence.isNull())
            continue;
        if (mentionsDecision(trimmed))
            ++result.decisions;
        if (trimmed.contains(QLatin1Char('?')))
            ++result.questions;
    }

    const QList<VaultTaskItem> tasks = TaskScanner::tasks(lines);
    int open = 0;
    for (const VaultTaskItem& task : tasks) {
        if (!task.isDone)
            ++open;
    }
    result.openTasks = open;
    result.doneTasks = static_cast<int>(tasks.size()) - open;
    result.openLoops = OpenLoopDetector::count(lines);
    result.words = static_cast<int>(MarkdownWritingStatistics::wordCount(corpus));
    return result;
}

} // namespace cindral::NoteSignalScanner
