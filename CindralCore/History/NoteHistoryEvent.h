#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace cindral {

// Why a snapshot of a note was taken. Every event but `autosave` is a
// milestone. (`delete_` is the event stored as "delete".)
enum class NoteHistoryEvent { create, autosave, aiInsert, rename, imageInsert, externalConflict, delete_, restore, todayAttention };

namespace NoteHistoryEvents {
const QList<NoteHistoryEvent>& allCases();
QString rawValue(NoteHistoryEvent event);
std::optional<NoteHistoryEvent> fromRawValue(const QString& raw);
bool isMilestone(NoteHistoryEvent event);
QString defaultLabel(NoteHistoryEvent event);
} // namespace NoteHistoryEvents

// Which side of an external conflict a snapshot holds.
enum class NoteHistoryConflictSide { local, remote };
QString toString(NoteHistoryConflictSide side);
std::optional<NoteHistoryConflictSide> noteHistoryConflictSideFromString(const QString& raw);

} // namespace cindral
