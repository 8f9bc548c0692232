#include "Meetings/SystemSettingsLink.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

DesktopSettingsEnvironment environment(const char* xdgCurrentDesktop, QStringList programs)
{
    DesktopSettingsEnvironment env;
    env.desktops = DesktopSettingsEnvironment::desktopNames(QString::fromUtf8(xdgCurrentDesktop));
    env.hasProgram = [programs](const QString& program) { return programs.contains(program); };
    return env;
}

} // namespace

TEST(SystemSettingsLinkTest, ResolvesEachPaneOnThisDesktop)
{
    using Pane = SystemSettingsPane;
    using Kind = SystemSettingsLink::Kind;
    const QString gcc = QStringLiteral("gnome-control-center");
    const QString kde = QStringLiteral("systemsettings");
    const QString pavu = QStringLiteral("pavucontrol");
    const struct {
        const char* name;
        DesktopSettingsEnvironment env;
        Pane pane;
        SystemSettingsLink expected;
    } cases[] = {
        {"gnome microphone", environment("ubuntu:GNOME", {gcc}), Pane::MicrophonePrivacy,
         {Kind::Pane, gcc, {QStringLiteral("microphone")}}},
        {"gnome sound input", environment("GNOME", {gcc}), Pane::SoundInput,
         {Kind::Pane, gcc, {QStringLiteral("sound")}}},
        {"gnome speech recognition", environment("GNOME", {gcc}), Pane::SpeechRecognitionPrivacy,
         {Kind::SettingsHome, gcc, {}}},
        {"gnome system audio", environment("GNOME", {gcc}), Pane::SystemAudioCapturePrivacy,
         {Kind::SettingsHome, gcc, {}}},
        {"kde sound input", environment("KDE", {kde}), Pane::SoundInput,
         {Kind::Pane, kde, {QStringLiteral("kcm_pulseaudio")}}},
        {"kde microphone", environment("KDE", {kde}), Pane::MicrophonePrivacy, {Kind::SettingsHome, kde, {}}},
        {"gnome without its settings program", environment("GNOME", {pavu}), Pane::SoundInput,
         {Kind::Pane, pavu, {QStringLiteral("--tab=4")}}},
        {"other desktop, sound input", environment("XFCE", {pavu}), Pane::SoundInput,
         {Kind::Pane, pavu, {QStringLiteral("--tab=4")}}},
        {"other desktop, microphone", environment("XFCE", {pavu}), Pane::MicrophonePrivacy, {}},
        {"nothing installed", environment("", {}), Pane::SoundInput, {}},
    };
    for (const auto& c : cases) {
        const SystemSettingsLink link = SystemSettingsLink::resolve(c.pane, c.env);
        EXPECT_EQ(link, c.expected) << c.name;
        EXPECT_EQ(link.isAvailable(), c.expected.kind != Kind::Unavailable) << c.name;
        // Asking again gives the same link: nothing is remembered.
        EXPECT_EQ(SystemSettingsLink::resolve(c.pane, c.env), link) << c.name;
    }
}

TEST(SystemSettingsLinkTest, BlockedRowsMapToTheirPanes)
{
    using Kind = MinutesRecordingBlockedReason::Row::Kind;
    EXPECT_EQ(SystemSettingsPanes::forRow(Kind::Microphone), SystemSettingsPane::MicrophonePrivacy);
    EXPECT_EQ(SystemSettingsPanes::forRow(Kind::SpeechRecognition), SystemSettingsPane::SpeechRecognitionPrivacy);
    EXPECT_EQ(SystemSettingsPanes::forRow(Kind::SoundInput), SystemSettingsPane::SoundInput);
    EXPECT_EQ(SystemSettingsPanes::forRow(Kind::SystemAudio), SystemSettingsPane::SystemAudioCapturePrivacy);
    EXPECT_FALSE(SystemSettingsPanes::forRow(Kind::Storage).has_value());
    EXPECT_EQ(SystemSettingsPanes::address(SystemSettingsPane::SoundInput),
              QStringLiteral("x-apple.systempreferences:com.apple.Sound-Settings.extension?input"));
}

TEST(SystemSettingsLinkTest, ReadsDesktopNames)
{
    EXPECT_EQ(DesktopSettingsEnvironment::desktopNames(QStringLiteral("ubuntu:GNOME")),
              (QStringList{QStringLiteral("ubuntu"), QStringLiteral("gnome")}));
    EXPECT_TRUE(DesktopSettingsEnvironment::desktopNames(QString()).isEmpty());
    EXPECT_FALSE(DesktopSettingsEnvironment{}.has(QStringLiteral("anything")));
}
