#include "Meetings/MeetingRecorderWorkflow.h"

namespace cindral {

QList<MeetingTranscriptSegment> MeetingRecorderWorkflow::identifySpeakers(const QString&, bool,
                                                                         const QList<MeetingTranscriptSegment>& segments,
                                                                         const DiarizationModelStore& modelStore)
{
    diarizationStatus = modelStore.isInstalled()
        ? QStringLiteral("Speaker identification is not available on this system.")
        : QStringLiteral("Speaker identification needs its models, which are not installed.");
    return segments;
}

} // namespace cindral
