#include "Design/TarvelSurfaceStyle.h"

namespace cindral {

namespace {

// "X at a" multiplies the colour's opacity.
TarvelThemeColor at(const TarvelThemeColor& c, double a) { return c.withAlpha(c.alpha * a); }

constexpr TarvelThemeColor kClear{0, 0, 0, 0};

} // namespace

TarvelThemeColor TarvelSurfaceStyle::fillColor() const
{
    const TarvelThemeColors& r = inkSet.roles;
    switch (role) {
    case TarvelSurfaceRole::canvas: return r.paper;
    case TarvelSurfaceRole::raised: return r.elevated;
    case TarvelSurfaceRole::selected: return r.inactiveSelection;
    case TarvelSurfaceRole::subtle: return at(r.line, 0.08);
    case TarvelSurfaceRole::overlay: return r.surface;
    }
    return r.paper;
}

TarvelThemeColor TarvelSurfaceStyle::borderColor() const
{
    const TarvelThemeColors& r = inkSet.roles;
    switch (role) {
    case TarvelSurfaceRole::canvas: return kClear;
    case TarvelSurfaceRole::raised: return r.line;
    case TarvelSurfaceRole::selected: return at(r.accent, 0.22);
    case TarvelSurfaceRole::subtle: return kClear;
    case TarvelSurfaceRole::overlay: return r.line;
    }
    return kClear;
}

} // namespace cindral
