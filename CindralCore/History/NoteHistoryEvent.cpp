#include "History/NoteHistoryEvent.h"

namespace cindral {

namespace NoteHistoryEvents {

const QList<NoteHistoryEvent>& allCases()
{
    static const QList<NoteHistoryEvent> cases = {
        NoteHistoryEvent::create,       NoteHistoryEvent::autosave,         NoteHistoryEvent::aiInsert,
        NoteHistoryEvent::rename,       NoteHistoryEvent::imageInsert,      NoteHistoryEvent::externalConflict,
        NoteHistoryEvent::delete_,      NoteHistoryEvent::restore,          NoteHistoryEvent::todayAttention,
    };
    return cases;
}

QString rawValue(NoteHistoryEvent event)
{
    switch (event) {
    case NoteHistoryEvent::create: return QStringLiteral("create");
    case NoteHistoryEvent::autosave: return QStringLiteral("autosave");
    case NoteHistoryEvent::aiInsert: return QStringLiteral("aiInsert");
    case NoteHistoryEvent::rename: return QStringLiteral("rename");
    case NoteHistoryEvent::imageInsert: return QStringLiteral("imageInsert");
    case NoteHistoryEvent::externalConflict: return QStringLiteral("externalConflict");
    case NoteHistoryEvent::delete_: return QStringLiteral("delete");
    case NoteHistoryEvent::restore: return QStringLiteral("restore");
    case NoteHistoryEvent::todayAttention: return QStringLiteral("todayAttention");
    }
    return {};
}

std::optional<NoteHistoryEvent> fromRawValue(const QString& raw)
{
    for (NoteHistoryEvent event : allCases()) {
        if (rawValue(event) == raw)
            return event;
    }
    return std::nullopt;
}

bool isMilestone(NoteHistoryEvent event)
{
    return event != NoteHistoryEvent::autosave;
}

QString defaultLabel(NoteHistoryEvent event)
{
    switch (event) {
    case NoteHistoryEvent::create: return QStringLiteral("Created");
    case NoteHistoryEvent::autosave: return QStringLiteral("Edited");
    case NoteHistoryEvent::aiInsert: return QStringLiteral("Before AI change");
    case NoteHistoryEvent::rename: return QStringLiteral("Renamed \u00B7 backlinks updated");
    case NoteHistoryEvent::imageInsert: return QStringLiteral("Before image added");
    case NoteHistoryEvent::externalConflict: return QStringLiteral("External edit detected");
    case NoteHistoryEvent::delete_: return QStringLiteral("Before delete");
    case NoteHistoryEvent::restore: return QStringLiteral("Restored");
    case NoteHistoryEvent::todayAttention: return QStringLiteral("Updated today");
    }
    return {};
}

} // namespace NoteHistoryEvents

QString toString(NoteHistoryConflictSide side)
{
    return side == NoteHistoryConflictSide::local ? QStringLiteral("local") : QStringLiteral("remote");
}

std::optional<NoteHistoryConflictSide> noteHistoryConflictSideFromString(const QString& raw)
{
    if (raw == QLatin1String("local"))
        return NoteHistoryConflictSide::local;
    if (raw == QLatin1String("remote"))
        return NoteHistoryConflictSide::remote;
    return std::nullopt;
}

} // namespace cindral
