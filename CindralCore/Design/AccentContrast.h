#pragma once

namespace cindral::AccentContrast {

enum class Foreground { black, white };

// WCAG 2.0 relative luminance of an sRGB colour; components are clamped to 0..1.
double relativeLuminance(double red, double green, double blue);
// Contrast ratio of two luminances in either order, from 1 to 21.
double contrastRatio(double a, double b);
// The text colour with the greater contrast over the colour; ties give black.
Foreground legibleForeground(double red, double green, double blue);

} // namespace cindral::AccentContrast
