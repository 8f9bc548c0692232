#include "Design/TarvelSystemColors.h"

#include <QMutex>

namespace cindral {

namespace {

TarvelThemeColor hex(const char* text, double alpha = 1)
{
    return TarvelThemeColor::fromHex(QString::fromLatin1(text)).withAlpha(alpha);
}

QMutex& accentMutex()
{
    static QMutex mutex;
    return mutex;
}

std::optional<TarvelThemeColor>& accentSlot()
{
    static std::optional<TarvelThemeColor> accent;
    return accent;
}

} // namespace

TarvelSystemColors TarvelSystemColors::standard(bool dark, bool increaseContrast)
{
    if (!dark && !increaseContrast) {
        return {hex("#FFFFFF"), hex("#000000"), hex("#000000", 0.85), hex("#000000", 0.5), hex("#000000", 0.26),
                hex("#FFFFFF"), hex("#000000", 0.1), hex("#007AFF"), hex("#DCDCDC"), hex("#FFFFFF"),
                hex("#ECECEC"), hex("#0068DA"), hex("#0063E1"), hex("#000000"), hex("#B3D7FF"), hex("#000000"),
                hex("#DCDCDC")};
    }
    if (dark && !increaseContrast) {
        return {hex("#1E1E1E"), hex("#FFFFFF"), hex("#FFFFFF", 0.85), hex("#FFFFFF", 0.55), hex("#FFFFFF", 0.25),
                hex("#1E1E1E"), hex("#FFFFFF", 0.1), hex("#0A84FF"), hex("#464646"), hex("#FFFFFF"),
                hex("#323232"), hex("#419CFF"), hex("#0058D0"), hex("#FFFFFF"), hex("#3F638B"), hex("#FFFFFF"),
                hex("#464646")};
    }
    if (!dark) {
        return {hex("#FFFFFF"), hex("#000000"), hex("#000000"), hex("#000000", 0.7), hex("#000000", 0.5),
                hex("#FFFFFF"), hex("#000000", 0.5), hex("#0040DD"), hex("#C8C8C8"), hex("#FFFFFF"),
                hex("#E6E6E6"), hex("#0040DD"), hex("#0040DD"), hex("#000000"), hex("#8AB4F8"), hex("#000000"),
                hex("#C8C8C8")};
    }
    return {hex("#000000"), hex("#FFFFFF"), hex("#FFFFFF"), hex("#FFFFFF", 0.7), hex("#FFFFFF", 0.5),
            hex("#000000"), hex("#FFFFFF", 0.5), hex("#409CFF"), hex("#5A5A5A"), hex("#FFFFFF"),
            hex("#1E1E1E"), hex("#6CB4FF"), hex("#1A5FC8"), hex("#FFFFFF"), hex("#2F5A8A"), hex("#FFFFFF"),
            hex("#5A5A5A")};
}

TarvelSystemColors TarvelSystemColors::current(bool dark, bool increaseContrast)
{
    TarvelSystemColors colors = standard(dark, increaseContrast);
    if (const auto accent = desktopAccent()) {
        colors.controlAccentColor = accent->opaque();
        colors.selectedContentBackgroundColor = accent->opaque();
        // A translucent accent over the text background reads as the text selection.
        colors.selectedTextBackgroundColor = accent->withAlpha(dark ? 0.5 : 0.3);
    }
    return colors;
}

void TarvelSystemColors::setDesktopAccent(const std::optional<TarvelThemeColor>& accent)
{
    QMutexLocker lock(&accentMutex());
    accentSlot() = accent;
}

std::optional<TarvelThemeColor> TarvelSystemColors::desktopAccent()
{
    QMutexLocker lock(&accentMutex());
    return accentSlot();
}

} // namespace cindral
