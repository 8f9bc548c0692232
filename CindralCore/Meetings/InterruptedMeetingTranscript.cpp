#include "Meetings/InterruptedMeetingTranscript.h"

namespace cindral::InterruptedMeetingTranscript {

QString channelLabel(MeetingTranscriptChannel channel)
{
    switch (channel) {
    case MeetingTranscriptChannel::You: return QStringLiteral("You");
    case MeetingTranscriptChannel::CallAudio: return QStringLiteral("Call audio");
    }
    return {};
}

QString text(const QList<MeetingTranscriptSegment>& segments)
{
    QString out;
    for (const MeetingTranscriptSegment& segment : segments) {
        if (!out.isEmpty())
            out += QLatin1String("\n\n");
        out += channelLabel(segment.channel);
        out += QLatin1String(": ");
        out += segment.text;
    }
    return out;
}

} // namespace cindral::InterruptedMeetingTranscript
