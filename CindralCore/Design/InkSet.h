#pragma once

#include "Design/TarvelInkIdentity.h"
#include "Design/TarvelInkSet.h"
#include "Design/TarvelThemeColors.h"

#include <QString>

namespace cindral {

// The resolved ink set every themed view draws with.
struct InkSet {
    TarvelInkSet id;
    QString name;
    TarvelInkIdentity::Palette palette;
    TarvelThemeColors roles;
    bool isPageTheme = false;

    bool operator==(const InkSet&) const = default;

    // The twelve palette texts formatted from the roles (paper, surface, text,
    // line, accent, accentSoft, onAccent, app, sidebar, list,
    // inactiveSelection, elevated), alpha dropped.
    static TarvelInkIdentity::Palette paletteFromRoles(const TarvelThemeColors& roles);
};

} // namespace cindral
