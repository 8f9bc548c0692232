#pragma once

#include "Meetings/MinutesRecordingBlockedReason.h"

#include <QLatin1StringView>
#include <QString>

#include <optional>

namespace cindral {

// The settings places a blocked recording sends the user to.
enum class SystemSettingsPane { MicrophonePrivacy, SpeechRecognitionPrivacy, SoundInput, SystemAudioCapturePrivacy };

namespace SystemSettingsPanes {

// The address of the settings start page the panes fall back to on the
// desktop these addresses were made for.
inline constexpr QLatin1StringView rootAddress{"x-apple.systempreferences:"};

// The pane's address on that desktop; kept as the pane's stable name in logs.
QString address(SystemSettingsPane pane);

// The pane a blocked-recording row's button opens; storage has none.
std::optional<SystemSettingsPane> forRow(MinutesRecordingBlockedReason::Row::Kind kind);

} // namespace SystemSettingsPanes

} // namespace cindral
