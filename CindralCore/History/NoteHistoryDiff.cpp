#include "History/NoteHistoryDiff.h"

#include "Ask/EditDiff.h"
#include "Markdown/MarkdownLines.h"

#include <algorithm>

namespace cindral::NoteHistoryDiff {

namespace {

QString trimmedSpacesAndTabs(const QString& line)
{
    qsizetype begin = 0;
    qsizetype end = line.size();
    while (begin < end && (line[begin] == QLatin1Char(' ') || line[begin] == QLatin1Char('\t')))
        ++begin;
    while (end > begin && (line[end - 1] == QLatin1Char(' ') || line[end - 1] == QLatin1Char('\t')))
        --end;
    return line.mid(begin, end - begin);
}

bool isBlank(const QString& line)
{
    return trimmedSpacesAndTabs(line).isEmpty();
}

struct LineChange {
    QStringList inserted;
    QStringList removed;
};

LineChange lineChange(const QString& oldText, const QString& newText)
{
    const QStringList oldLines = MarkdownLines::split(oldText);
    const QStringList newLines = MarkdownLines::split(newText);
    LineChange change;
    qsizetype i = 0;
    qsizetype j = 0;
    for (const EditDiff::LineOp op : EditDiff::lineOperations(oldLines, newLines, true)) {
        switch (op) {
        case EditDiff::LineOp::equal:
            ++i;
            ++j;
            break;
        case EditDiff::LineOp::remove:
            if (!isBlank(oldLines[i]))
                change.removed.append(oldLines[i]);
            ++i;
            break;
        case EditDiff::LineOp::insert:
            if (!isBlank(newLines[j]))
                change.inserted.append(newLines[j]);
            ++j;
            break;
        }
    }
    return change;
}

bool isHeading(const QString& trimmed)
{
    qsizetype hashes = 0;
    while (hashes < trimmed.size() && trimmed[hashes] == QLatin1Char('#'))
        ++hashes;
    return hashes > 0 && hashes < trimmed.size() && trimmed[hashes] == QLatin1Char(' ');
}

bool isListItem(const QString& trimmed)
{
    if (trimmed.startsWith(QLatin1String("- ")) || trimmed.startsWith(QLatin1String("* "))
        || trimmed.startsWith(QLatin1String("+ ")))
        return true;
    qsizetype digits = 0;
    while (digits < trimmed.size() && trimmed[digits].isNumber())
        ++digits;
    if (digits == 0 || digits + 1 >= trimmed.size())
        return false;
    const QChar mark = trimmed[digits];
    return (mark == QLatin1Char('.') || mark == QLatin1Char(')')) && trimmed[digits + 1] == QLatin1Char(' ');
}

QString kindOf(const QStringList& lines)
{
    QStringList trimmed;
    for (const QString& line : lines)
        trimmed.append(trimmedSpacesAndTabs(line));
    if (std::all_of(trimmed.begin(), trimmed.end(), isHeading))
        return QStringLiteral("heading");
    if (std::all_of(trimmed.begin(), trimmed.end(), isListItem))
        return QStringLiteral("list item");
    return QStringLiteral("paragraph");
}

QString phrase(qsizetype count, const QString& kind)
{
    if (count == 1)
        return QStringLiteral("a ") + kind;
    return QString::number(count) + QLatin1Char(' ') + kind + QLatin1Char('s');
}

} // namespace

QString summary(const std::optional<QString>& oldText, const QString& newText, NoteHistoryEvent event)
{
    switch (event) {
    case NoteHistoryEvent::create: return QStringLiteral("Created");
    case NoteHistoryEvent::rename: return QStringLiteral("Renamed note");
    case NoteHistoryEvent::externalConflict: return QStringLiteral("External edit detected");
    case NoteHistoryEvent::delete_: return QStringLiteral("Deleted note");
    case NoteHistoryEvent::restore: return QStringLiteral("Restored a version");
    case NoteHistoryEvent::todayAttention: return QStringLiteral("Updated today");
    case NoteHistoryEvent::autosave:
    case NoteHistoryEvent::aiInsert:
    case NoteHistoryEvent::imageInsert:
        break;
    }
    if (!oldText || oldText->isEmpty())
        return QStringLiteral("First version");
    const qsizetype images = newText.count(QLatin1String("![")) - oldText->count(QLatin1String("!["));
    if (images == 1)
        return QStringLiteral("Added an image");
    if (images >= 2)
        return QStringLiteral("Added %1 images").arg(images);
    if (images == -1)
        return QStringLiteral("Removed an image");
    if (images <= -2)
        return QStringLiteral("Removed %1 images").arg(-images);

    const LineChange change = lineChange(*oldText, newText);
    if (change.inserted.isEmpty() && change.removed.isEmpty())
        return QStringLiteral("No textual change");
    if (change.inserted.isEmpty())
        return QStringLiteral("Removed ") + phrase(change.removed.size(), kindOf(change.removed));
    if (change.removed.isEmpty())
        return QStringLiteral("Added ") + phrase(change.inserted.size(), kindOf(change.inserted));
    return QStringLiteral("Edited ")
        + phrase(std::max(change.inserted.size(), change.removed.size()), kindOf(change.removed + change.inserted));
}

LineDelta lineDelta(const QString& oldText, const QString& newText)
{
    const LineChange change = lineChange(oldText, newText);
    return {static_cast<int>(change.inserted.size()), static_cast<int>(change.removed.size())};
}

} // namespace cindral::NoteHistoryDiff
