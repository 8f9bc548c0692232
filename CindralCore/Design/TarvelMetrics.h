#pragma once

// Corner radii, spacing steps and fixed sizes shared by the views, in points.
namespace cindral::TarvelMetrics {

namespace Radius {
inline constexpr double small = 4;
inline constexpr double control = 8;
inline constexpr double card = 12;
inline constexpr double floating = 16;
} // namespace Radius

namespace Spacing {
inline constexpr double xSmall = 4;
inline constexpr double small = 8;
inline constexpr double medium = 12;
inline constexpr double large = 16;
inline constexpr double xLarge = 24;
} // namespace Spacing

inline constexpr double hairline = 1;
inline constexpr double selectionRail = 3;
inline constexpr double navigationRowMinimumHeight = 28;
inline constexpr double sidePanelDefaultWidth = 360;

} // namespace cindral::TarvelMetrics
