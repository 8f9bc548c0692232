#pragma once

#include "Meetings/DiarizationModelStore.h"
#include "Meetings/MeetingTranscriptSegment.h"
#include "Meetings/SpeakerVoiceprintStore.h"

#include <QList>
#include <QString>

namespace cindral {

// Stages, preflight and review of a meeting recording.
class MeetingRecorderWorkflow {
public:
    // Only preflight means no recording is under way or being reviewed.
    enum class Stage { preflight, recording, review, publish };

    Stage stage = Stage::preflight;
    SpeakerVoiceprintStore* voiceprintStore = nullptr;
    bool usesMockIntelligence = false;
    // The last speaker identification's outcome, for the review.
    QString diarizationStatus;

    // Identifies the speakers of a recording's segments. Without the
    // speaker models the segments keep their speakers and the status says so.
    QList<MeetingTranscriptSegment> identifySpeakers(const QString& audioURL, bool inPerson,
                                                     const QList<MeetingTranscriptSegment>& segments,
                                                     const DiarizationModelStore& modelStore);
};

} // namespace cindral
