#pragma once

#include "Design/InkSet.h"

#include <cstdint>

namespace cindral {

// The five surfaces a themed view can stand on.
enum class TarvelSurfaceRole : uint8_t { canvas, raised, selected, subtle, overlay };

// Fill and border of a rounded surface, taken from the ink set's roles.
struct TarvelSurfaceStyle {
    InkSet inkSet;
    TarvelSurfaceRole role = TarvelSurfaceRole::canvas;
    double radius = 0;
    bool bordered = false;

    TarvelThemeColor fillColor() const;
    // Clear (alpha 0) for canvas and subtle.
    TarvelThemeColor borderColor() const;
};

// One drop shadow: colour, blur radius and vertical offset (downward).
struct TarvelShadow {
    TarvelThemeColor color{0, 0, 0, 0.08};
    double radius = 8;
    double y = 4;

    bool operator==(const TarvelShadow&) const = default;
};

} // namespace cindral
