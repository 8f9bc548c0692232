#pragma once

#include "Meetings/MeetingTranscriptSegment.h"

#include <QList>
#include <QString>

namespace cindral {

// The plain transcript that voice capture shows again when an interrupted
// meeting is recovered from its journalled segments.
namespace InterruptedMeetingTranscript {

// "You" for the microphone, "Call audio" for a call's system audio.
QString channelLabel(MeetingTranscriptChannel channel);

// One line per segment in the given order, label + ": " + the segment's text
// as it is, lines separated by one blank line; no segments give "".
QString text(const QList<MeetingTranscriptSegment>& segments);

} // namespace InterruptedMeetingTranscript

} // namespace cindral
