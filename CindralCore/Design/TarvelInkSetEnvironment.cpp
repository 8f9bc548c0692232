#include "Design/TarvelInkSetEnvironment.h"

namespace cindral::TarvelInkSetEnvironment {

bool decideDark(TarvelAppearance appearance, const std::optional<bool>& resolvedIsDarkOverride,
                TarvelEditorPaperStyle paper, bool systemIsDark)
{
    if (paper == TarvelEditorPaperStyle::trueBlack)
        return true;
    if (paper == TarvelEditorPaperStyle::eInk)
        return false;
    if (resolvedIsDarkOverride)
        return *resolvedIsDarkOverride;
    switch (appearance) {
    case TarvelAppearance::system: return systemIsDark;
    case TarvelAppearance::light: return false;
    case TarvelAppearance::dark: return true;
    }
    return systemIsDark;
}

TarvelResolvedInkEnvironment resolve(TarvelInkSet selection, TarvelAppearance appearance,
                                     const std::optional<bool>& resolvedIsDarkOverride, TarvelEditorPaperStyle paper,
                                     bool systemIsDark, bool increaseContrast)
{
    const bool isDark = decideDark(appearance, resolvedIsDarkOverride, paper, systemIsDark);
    InkSet set = selection.resolvedInkSet(isDark, increaseContrast);
    if (paper.isPageTheme()) {
        set.roles = TarvelThemeColors::resolved(selection, paper, isDark, increaseContrast);
        set.palette = InkSet::paletteFromRoles(set.roles);
        set.isPageTheme = true;
    }
    return {set, isDark};
}

} // namespace cindral::TarvelInkSetEnvironment
