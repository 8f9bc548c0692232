#pragma once

#include "Design/InkSet.h"
#include "Design/TarvelAppearance.h"
#include "Design/TarvelEditorPaperStyle.h"

#include <optional>

namespace cindral {

// What a scene root hands down: the ink set and whether it draws dark.
struct TarvelResolvedInkEnvironment {
    InkSet inkSet;
    bool isDark = false;
    bool operator==(const TarvelResolvedInkEnvironment&) const = default;
};

namespace TarvelInkSetEnvironment {

// The dark flag: trueBlack and eInk paper win, then the override, then the
// appearance (system: the desktop's effective dark state).
bool decideDark(TarvelAppearance appearance, const std::optional<bool>& resolvedIsDarkOverride,
                TarvelEditorPaperStyle paper, bool systemIsDark);

// The ink set of the selection for that flag; a page-theme paper replaces its
// roles by the page's window colours and its palette by their hex texts.
TarvelResolvedInkEnvironment resolve(TarvelInkSet selection, TarvelAppearance appearance,
                                     const std::optional<bool>& resolvedIsDarkOverride, TarvelEditorPaperStyle paper,
                                     bool systemIsDark, bool increaseContrast);

} // namespace TarvelInkSetEnvironment

} // namespace cindral
