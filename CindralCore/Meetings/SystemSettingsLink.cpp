#include "Meetings/SystemSettingsLink.h"

namespace cindral {

namespace {

SystemSettingsLink link(SystemSettingsLink::Kind kind, const QString& program, QStringList arguments = {})
{
    return {kind, program, std::move(arguments)};
}

} // namespace

SystemSettingsLink SystemSettingsLink::resolve(SystemSettingsPane pane, const DesktopSettingsEnvironment& environment)
{
    const QString gnome = QStringLiteral("gnome-control-center");
    const QString kde = QStringLiteral("systemsettings");
    const QString pavucontrol = QStringLiteral("pavucontrol");

    if (environment.isDesktop(QStringLiteral("gnome")) && environment.has(gnome)) {
        switch (pane) {
        case SystemSettingsPane::MicrophonePrivacy:
            return link(Kind::Pane, gnome, {QStringLiteral("microphone")});
        case SystemSettingsPane::SoundInput:
            return link(Kind::Pane, gnome, {QStringLiteral("sound")});
        case SystemSettingsPane::SpeechRecognitionPrivacy:
        case SystemSettingsPane::SystemAudioCapturePrivacy:
            return link(Kind::SettingsHome, gnome);
        }
    }
    if (environment.isDesktop(QStringLiteral("kde")) && environment.has(kde)) {
        if (pane == SystemSettingsPane::SoundInput)
            return link(Kind::Pane, kde, {QStringLiteral("kcm_pulseaudio")});
        return link(Kind::SettingsHome, kde);
    }
    // PulseAudio Volume Control numbers its tabs from 1; 4 is "Input Devices".
    if (pane == SystemSettingsPane::SoundInput && environment.has(pavucontrol))
        return link(Kind::Pane, pavucontrol, {QStringLiteral("--tab=4")});
    return {};
}

} // namespace cindral
