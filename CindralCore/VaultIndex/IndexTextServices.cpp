#include "VaultIndex/IndexTextServices.h"

#include "Notes/FrontmatterParser.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"
#include "Today/TaskScanner.h"

#include <QStringList>

namespace cindral::IndexTextServices {

QString lineStableCorpus(const QString& text)
{
    return text;
}

QString resolvedNoteTitle(const QString& markdown, const QString& filename)
{
    for (const FrontmatterProperty& property : FrontmatterParser::properties(markdown)) {
        if (UnicodeText::lowercased(property.key) == QLatin1String("title")) {
            const QString title = UnicodeText::trimmedWhitespaceAndNewlines(property.value.displayString());
            if (!title.isEmpty())
                return title;
        }
    }
    static const auto untitled = IcuRegex::compile(QStringLiteral("^Untitled(\\s+\\d+)?$"));
    if (untitled->matchesEntirely(filename)) {
        // The first line with words, without heading or list markers.
        static const auto marker = IcuRegex::compile(QStringLiteral("^\\s*(?:#{1,6}\\s+|[-*+]\\s+(?:\\[[ xX]\\]\\s+)?|>\\s*)"));
        for (const QString& line : FrontmatterParser::strippingFrontmatter(markdown).split(QLatin1Char('\n'))) {
            const QString candidate = UnicodeText::trimmedWhitespaceAndNewlines(marker->replaceFirst(line, QString()));
            if (!candidate.isEmpty())
                return UnicodeText::prefixGraphemes(candidate, 60);
        }
    }
    static const auto notionSuffix = IcuRegex::compile(QStringLiteral("\\s+[0-9a-fA-F]{32}$"));
    QString readable = notionSuffix->replaceFirst(filename, QString());
    readable.replace(QLatin1Char('_'), QLatin1Char(' '));
    readable.replace(QLatin1Char('-'), QLatin1Char(' '));
    readable = UnicodeText::trimmedWhitespace(readable.simplified());
    return readable.isEmpty() ? filename : readable;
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
