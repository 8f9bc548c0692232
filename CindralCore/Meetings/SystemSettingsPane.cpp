#include "Meetings/SystemSettingsPane.h"

namespace cindral::SystemSettingsPanes {

QString address(SystemSettingsPane pane)
{
    switch (pane) {
    case SystemSettingsPane::MicrophonePrivacy:
        return QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_Microphone");
    case SystemSettingsPane::SpeechRecognitionPrivacy:
        return QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_SpeechRecognition");
    case SystemSettingsPane::SoundInput:
        return QStringLiteral("x-apple.systempreferences:com.apple.Sound-Settings.extension?input");
    case SystemSettingsPane::SystemAudioCapturePrivacy:
        return QStringLiteral("x-apple.systempreferences:com.apple.preference.security?Privacy_AudioCapture");
    }
    return QString(rootAddress);
}

std::optional<SystemSettingsPane> forRow(MinutesRecordingBlockedReason::Row::Kind kind)
{
    using Kind = MinutesRecordingBlockedReason::Row::Kind;
    switch (kind) {
    case Kind::Microphone: return SystemSettingsPane::MicrophonePrivacy;
    case Kind::SpeechRecognition: return SystemSettingsPane::SpeechRecognitionPrivacy;
    case Kind::SystemAudio: return SystemSettingsPane::SystemAudioCapturePrivacy;
    case Kind::SoundInput: return SystemSettingsPane::SoundInput;
    case Kind::Storage: return std::nullopt;
    }
    return std::nullopt;
}

} // namespace cindral::SystemSettingsPanes
