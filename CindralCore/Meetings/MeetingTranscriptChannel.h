#pragma once

namespace cindral {

// Where a transcript segment was heard: the user's microphone or the system
// audio of a call.
enum class MeetingTranscriptChannel { You, CallAudio };

} // namespace cindral
