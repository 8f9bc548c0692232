#include "Design/AccentContrast.h"

#include <algorithm>
#include <cmath>

namespace cindral::AccentContrast {

namespace {

double linearised(double c)
{
    c = std::clamp(c, 0.0, 1.0);
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

} // namespace

double relativeLuminance(double red, double green, double blue)
{
    return (0.2126 * linearised(red) + 0.7152 * linearised(green)) + 0.0722 * linearised(blue);
}

double contrastRatio(double a, double b)
{
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

Foreground legibleForeground(double red, double green, double blue)
{
    const double luminance = relativeLuminance(red, green, blue);
    return contrastRatio(luminance, 1.0) > contrastRatio(luminance, 0.0) ? Foreground::white : Foreground::black;
}

} // namespace cindral::AccentContrast
