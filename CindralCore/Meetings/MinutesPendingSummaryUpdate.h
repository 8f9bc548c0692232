#pragma once

#include "Meetings/MeetingTranscriptSegment.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace cindral {

// A summary still owed to a minutes note that was saved before it finished.
struct MinutesPendingSummaryUpdate {
    QUuid requestToken;
    QUuid sessionID;
    std::optional<int> transcriptRevision;
    std::optional<QString> vaultID;
    QUrl noteURL;
    QString baselineMarkdown;
    QString transcript;
    QList<MeetingTranscriptSegment> generationSegments;
    QHash<QUuid, QString> generationSpeakerLabelsBySegmentID;
    // Set once the note carries the summary.
    bool isPublished = false;

    bool operator==(const MinutesPendingSummaryUpdate&) const = default;
};

} // namespace cindral
