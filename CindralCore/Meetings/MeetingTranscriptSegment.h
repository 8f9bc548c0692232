#pragma once

#include "Meetings/MeetingTranscriptChannel.h"

#include <QString>
#include <QUuid>

#include <optional>

namespace cindral {

// One stretch of transcribed speech, as the meeting session journal keeps it.
struct MeetingTranscriptSegment {
    QUuid id;
    double startSeconds = 0;
    double endSeconds = 0;
    MeetingTranscriptChannel channel = MeetingTranscriptChannel::You;
    QString text;
    // How the times were obtained, as the recogniser named it.
    QString timingSource;
    std::optional<QString> speakerID;

    bool operator==(const MeetingTranscriptSegment&) const = default;
};

} // namespace cindral
