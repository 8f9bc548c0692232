#include "Meetings/MeetingSummaryGenerating.h"

namespace cindral {

void MeetingSummaryCoordinatorAdapter::generate(const QString&, const QList<MeetingTranscriptSegment>&,
                                                const QHash<QUuid, QString>&, const std::optional<QString>&,
                                                Completion completion)
{
    if (completion)
        completion(std::unexpected(QStringLiteral("Meeting summaries are not available on this system yet.")));
}

void MockMeetingSummaryGenerator::generate(const QString&, const QList<MeetingTranscriptSegment>& segments,
                                           const QHash<QUuid, QString>&, const std::optional<QString>&,
                                           Completion completion)
{
    if (completion)
        completion(QStringLiteral("## Summary\n\n- Mock summary of %1 transcript segments.\n").arg(segments.size()));
}

} // namespace cindral
