#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace cindral {

// What the running desktop offers for opening its settings: the desktop
// names of XDG_CURRENT_DESKTOP (lower-cased) and a test for installed programs.
struct DesktopSettingsEnvironment {
    QStringList desktops;
    std::function<bool(const QString& program)> hasProgram;

    bool isDesktop(const QString& name) const { return desktops.contains(name); }
    bool has(const QString& program) const { return hasProgram && hasProgram(program); }

    // The environment of this process: XDG_CURRENT_DESKTOP and the programs
    // found on PATH.
    static DesktopSettingsEnvironment current();
    // The desktop names of an XDG_CURRENT_DESKTOP value ("ubuntu:GNOME").
    static QStringList desktopNames(const QString& xdgCurrentDesktop);
};

} // namespace cindral
