#pragma once

#include "Design/TarvelThemeColor.h"

namespace cindral {

// The desktop's named colours as the theme reads them, for light or dark and
// normal or increased contrast.
struct TarvelSystemColors {
    TarvelThemeColor textBackgroundColor;
    TarvelThemeColor textColor;
    TarvelThemeColor labelColor;
    TarvelThemeColor secondaryLabelColor;
    TarvelThemeColor tertiaryLabelColor;
    TarvelThemeColor controlBackgroundColor;
    TarvelThemeColor separatorColor;
    TarvelThemeColor controlAccentColor;
    TarvelThemeColor unemphasizedSelectedContentBackgroundColor;
    TarvelThemeColor alternateSelectedControlTextColor;
    TarvelThemeColor windowBackgroundColor;
    TarvelThemeColor linkColor;
    TarvelThemeColor selectedContentBackgroundColor;
    TarvelThemeColor unemphasizedSelectedTextColor;
    TarvelThemeColor selectedTextBackgroundColor;
    TarvelThemeColor selectedTextColor;
    TarvelThemeColor unemphasizedSelectedTextBackgroundColor;

    bool operator==(const TarvelSystemColors&) const = default;

    // The built-in table of the four appearances.
    static TarvelSystemColors standard(bool dark, bool increaseContrast);
    // The colours in force: the built-in table, with the accent and selection
    // colours replaced where the desktop supplied its own accent.
    static TarvelSystemColors current(bool dark, bool increaseContrast);
    // The desktop's accent colour (none: the table's own blue). Thread-safe.
    static void setDesktopAccent(const std::optional<TarvelThemeColor>& accent);
    static std::optional<TarvelThemeColor> desktopAccent();
};

} // namespace cindral
