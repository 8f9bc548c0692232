#include "Design/InkSet.h"

namespace cindral {

TarvelInkIdentity::Palette InkSet::paletteFromRoles(const TarvelThemeColors& r)
{
    auto h = [](const TarvelThemeColor& c) { return hexColorString(c.red, c.green, c.blue); };
    return {h(r.paper),  h(r.surface), h(r.text),   h(r.line), h(r.accent),            h(r.accentSoft),
            h(r.onAccent), h(r.app),   h(r.sidebar), h(r.list), h(r.inactiveSelection), h(r.elevated)};
}

} // namespace cindral
