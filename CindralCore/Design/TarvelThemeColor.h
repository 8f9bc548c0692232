#pragma once

#include <QString>

#include <optional>

namespace cindral {

// One sRGB colour as four doubles. Components are kept as given (no clamping),
// so a colour can be carried through computation unchanged.
struct TarvelThemeColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    bool operator==(const TarvelThemeColor&) const = default;

    // Palette text: "#" stripped from both ends, the rest read as one unsigned
    // hexadecimal number; its low 24 bits are red, green and blue. Anything
    // unreadable gives opaque black.
    static TarvelThemeColor fromHex(const QString& hex);
    // The same colour with its alpha replaced.
    TarvelThemeColor withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
    TarvelThemeColor opaque() const { return withAlpha(1); }
};

// "#RRGGBB", upper-case, each component times 255 rounded half away from zero.
// Components are not clamped: a component above 1 gives more than two digits.
QString hexColorString(double red, double green, double blue);
// "#rrggbb", lower-case, rounded and clamped to 0...255; for the web editor.
QString hexColorString(const TarvelThemeColor& color);
// CSS "rgba(r,g,b,a)" with the channels times 255, each the shortest decimal
// text that reads back as the same double, always with a fractional part.
QString rgbaColorString(double red, double green, double blue, double alpha);
QString rgbaColorString(const TarvelThemeColor& color);

// Exactly six hexadecimal digits between any "#" characters, else nothing.
struct RGBComponents {
    double red = 0;
    double green = 0;
    double blue = 0;
    bool operator==(const RGBComponents&) const = default;
};
std::optional<RGBComponents> rgbComponents(const QString& hex);

// Contrast ratio of the foreground composited over the background by the
// foreground's alpha; the background's alpha is ignored.
double compositedContrastRatio(const TarvelThemeColor& foreground, const TarvelThemeColor& background);

// The colour, unchanged when it already reaches the ratio against the
// background; otherwise mixed toward white or black (whichever contrasts more)
// by the smallest fraction a 24-step bisection finds, opaque. With snapsToHex
// every candidate and the result are rounded through hex text.
TarvelThemeColor contrastAdjustedAccent(const TarvelThemeColor& color, const TarvelThemeColor& background,
                                        double minimumRatio, bool snapsToHex = false);

} // namespace cindral
