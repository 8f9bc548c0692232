#include "VaultIndex/IndexTextServices.h"

#include "Intelligence/IntelligenceCorpus.h"
#include "Notes/NoteDisplayTitle.h"
#include "Platform/UnicodeText.h"
#include "Today/TaskScanner.h"

#include <QStringList>

namespace cindral::IndexTextServices {

QString lineStableCorpus(const QString& text)
{
    return IntelligenceCorpus::lineStable(text);
}

QString resolvedNoteTitle(const QString& markdown, const QString& filename)
{
    return NoteDisplayTitle::resolvedNoteTitle(markdown, filename);
}

SignalCounts signalCounts(const QString& corpus)
{
    SignalCounts counts;
    for (const VaultTaskItem& task : TaskScanner::tasks(corpus))
        (task.isDone ? counts.doneTasks : counts.openTasks) += 1;
    bool inWord = false;
    for (const QChar c : corpus) {
        const bool wordChar = c.isLetterOrNumber() || c.isMark();
        if (wordChar && !inWord)
            ++counts.words;
        inWord = wordChar;
    }
    return counts;
}

} // namespace cindral::IndexTextServices
