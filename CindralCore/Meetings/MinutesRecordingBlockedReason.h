#pragma once

#include <QList>
#include <QString>

namespace cindral {

// Why a meeting recording cannot start: a message and one row per missing
// permission or device, each with a detail line.
struct MinutesRecordingBlockedReason {
    struct Row {
        enum class Kind { Microphone, SpeechRecognition, SystemAudio, SoundInput, Storage };
        Kind kind = Kind::Microphone;
        QString detail;
        bool operator==(const Row&) const = default;
    };

    QString message;
    QList<Row> rows;

    bool operator==(const MinutesRecordingBlockedReason&) const = default;
};

} // namespace cindral
