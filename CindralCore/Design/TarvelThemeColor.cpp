#include "Design/TarvelThemeColor.h"

#include "Design/AccentContrast.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>

namespace cindral {

namespace {

QString strippedOfHashes(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text.at(start) == u'#')
        ++start;
    while (end > start && text.at(end - 1) == u'#')
        --end;
    return text.mid(start, end - start);
}

// Reads an unsigned 64-bit hexadecimal number with an optional leading "+".
std::optional<uint64_t> parseUnsignedHex(const QString& text)
{
    qsizetype i = 0;
    if (i < text.size() && text.at(i) == u'+')
        ++i;
    if (i == text.size())
        return std::nullopt;
    uint64_t value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int digit;
        if (c >= u'0' && c <= u'9')
            digit = c - u'0';
        else if (c >= u'a' && c <= u'f')
            digit = c - u'a' + 10;
        else if (c >= u'A' && c <= u'F')
            digit = c - u'A' + 10;
        else
            return std::nullopt;
        if (value > (UINT64_MAX >> 4))
            return std::nullopt;
        value = (value << 4) | uint64_t(digit);
    }
    return value;
}

double luminance(const TarvelThemeColor& c)
{
    return AccentContrast::relativeLuminance(c.red, c.green, c.blue);
}

TarvelThemeColor composited(const TarvelThemeColor& fg, const TarvelThemeColor& bg)
{
    const double a = fg.alpha;
    return {fg.red * a + bg.red * (1 - a), fg.green * a + bg.green * (1 - a), fg.blue * a + bg.blue * (1 - a), 1};
}

TarvelThemeColor snapped(const TarvelThemeColor& c)
{
    return TarvelThemeColor::fromHex(hexColorString(c.red, c.green, c.blue));
}

QString shortestDecimal(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (std::isfinite(value) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace

TarvelThemeColor TarvelThemeColor::fromHex(const QString& hex)
{
    const QString digits = strippedOfHashes(hex);
    const uint64_t value = digits.isEmpty() ? 0 : parseUnsignedHex(digits).value_or(0);
    return {double((value >> 16) & 0xFF) / 255.0, double((value >> 8) & 0xFF) / 255.0, double(value & 0xFF) / 255.0,
            1};
}

QString hexColorString(double red, double green, double blue)
{
    auto part = [](double c) { return uint32_t(int64_t(std::round(c * 255))); };
    return QString::asprintf("#%02X%02X%02X", part(red), part(green), part(blue));
}

QString hexColorString(const TarvelThemeColor& color)
{
    auto part = [](double c) { return unsigned(std::clamp<double>(std::round(c * 255), 0, 255)); };
    return QString::asprintf("#%02x%02x%02x", part(color.red), part(color.green), part(color.blue));
}

QString rgbaColorString(double red, double green, double blue, double alpha)
{
    return QStringLiteral("rgba(") + shortestDecimal(red * 255) + u',' + shortestDecimal(green * 255) + u','
         + shortestDecimal(blue * 255) + u',' + shortestDecimal(alpha) + u')';
}

QString rgbaColorString(const TarvelThemeColor& color)
{
    return rgbaColorString(color.red, color.green, color.blue, color.alpha);
}

std::optional<RGBComponents> rgbComponents(const QString& hex)
{
    const QString digits = strippedOfHashes(hex);
    if (digits.size() != 6)
        return std::nullopt;
    // "+" is not a digit here: exactly six hexadecimal digits are required.
    if (digits.at(0) == u'+')
        return std::nullopt;
    const auto value = parseUnsignedHex(digits);
    if (!value)
        return std::nullopt;
    return RGBComponents{double((*value >> 16) & 255) / 255.0, double((*value >> 8) & 255) / 255.0,
                         double(*value & 255) / 255.0};
}

double compositedContrastRatio(const TarvelThemeColor& foreground, const TarvelThemeColor& background)
{
    return AccentContrast::contrastRatio(luminance(composited(foreground, background)), luminance(background));
}

TarvelThemeColor contrastAdjustedAccent(const TarvelThemeColor& color, const TarvelThemeColor& background,
                                        double minimumRatio, bool snapsToHex)
{
    const TarvelThemeColor candidateColor = snapsToHex ? snapped(color) : color;
    const TarvelThemeColor background2 = snapsToHex ? snapped(background) : background;
    auto ratioOf = [&](const TarvelThemeColor& c) {
        return std::min(compositedContrastRatio(c, background), compositedContrastRatio(c, background2));
    };
    if (ratioOf(candidateColor) >= minimumRatio)
        return candidateColor;

    const TarvelThemeColor white{1, 1, 1, 1};
    const TarvelThemeColor black{0, 0, 0, 1};
    const TarvelThemeColor target =
        compositedContrastRatio(white, background) > compositedContrastRatio(black, background) ? white : black;
    const TarvelThemeColor start = composited(color, background);
    auto mix = [&](double t) {
        TarvelThemeColor c{start.red + (target.red - start.red) * t, start.green + (target.green - start.green) * t,
                           start.blue + (target.blue - start.blue) * t, 1};
        return snapsToHex ? snapped(c) : c;
    };
    double low = 0;
    double high = 1;
    for (int round = 0; round < 24; ++round) {
        const double mid = (low + high) / 2;
        if (ratioOf(mix(mid)) >= minimumRatio)
            high = mid;
        else
            low = mid;
    }
    return mix(high);
}

} // namespace cindral
