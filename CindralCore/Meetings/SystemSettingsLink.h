#pragma once

#include "Meetings/DesktopSettingsEnvironment.h"
#include "Meetings/SystemSettingsPane.h"

#include <QString>
#include <QStringList>

namespace cindral {

// How this desktop opens a settings pane: a settings program started with a
// fixed argument list (never through a shell). Where the desktop has no
// equivalent of the pane, its settings start page opens instead, as an
// unparsable pane address does on the desktop the panes were made for; with
// no settings program at all the link is unavailable and the button does
// nothing.
struct SystemSettingsLink {
    enum class Kind { Pane, SettingsHome, Unavailable };

    Kind kind = Kind::Unavailable;
    QString program;
    QStringList arguments;

    bool isAvailable() const { return kind != Kind::Unavailable; }
    bool operator==(const SystemSettingsLink&) const = default;

    // GNOME Settings (microphone privacy panel, sound panel), KDE System
    // Settings (audio module) or, on other desktops, PulseAudio Volume
    // Control's input devices tab for sound input. Speech recognition and
    // system-audio capture have no permission pane on these desktops.
    static SystemSettingsLink resolve(SystemSettingsPane pane, const DesktopSettingsEnvironment& environment);
};

} // namespace cindral
