#include "Meetings/DesktopSettingsEnvironment.h"

#include <QStandardPaths>

namespace cindral {

QStringList DesktopSettingsEnvironment::desktopNames(const QString& xdgCurrentDesktop)
{
    QStringList names;
    for (const QString& part : xdgCurrentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed().toLower();
        if (!name.isEmpty())
            names.append(name);
    }
    return names;
}

DesktopSettingsEnvironment DesktopSettingsEnvironment::current()
{
    DesktopSettingsEnvironment env;
    env.desktops = desktopNames(qEnvironmentVariable("XDG_CURRENT_DESKTOP"));
    env.hasProgram = [](const QString& program) { return !QStandardPaths::findExecutable(program).isEmpty(); };
    return env;
}

} // namespace cindral
