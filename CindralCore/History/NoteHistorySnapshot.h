#pragma once

#include "History/NoteHistoryEvent.h"

#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <optional>

namespace cindral {

// One saved version of a note, as its manifest lists it.
struct NoteHistorySnapshot {
    QString id;
    NoteHistoryEvent event = NoteHistoryEvent::autosave;
    QString label;
    QDateTime timestamp;
    bool aiGenerated = false;
    QString contentFile;
    qint64 byteCount = 0;
    std::optional<QString> changeSummary;
    // The stored event name when this release does not know it; written back unchanged.
    std::optional<QString> unrecognizedEventRawValue;
    std::optional<QString> deviceID;
    std::optional<QString> parentContentHash;
    std::optional<QString> contentHash;
    std::optional<NoteHistoryConflictSide> conflictSide;
    bool isRecovered = false;
    // Members this release does not know, kept for writing back.
    QJsonObject extraFields;

    bool hasUnrecognizedEvent() const { return unrecognizedEventRawValue.has_value(); }
    QString displayLabel(const std::optional<QString>& currentDeviceID) const;
    // True when contentFile is usable as a plain name inside the note's folder.
    bool hasPlainContentFile() const;

    QJsonObject toJson() const;
    // Absent when a required key is missing or has the wrong type.
    static std::optional<NoteHistorySnapshot> fromJson(const QJsonObject& object);

    bool operator==(const NoteHistorySnapshot&) const = default;
};

// True when a file name read from a manifest may be used inside the note's
// folder: not empty, not "." or "..", no path separator.
bool isPlainHistoryFileName(const QString& name);

} // namespace cindral
