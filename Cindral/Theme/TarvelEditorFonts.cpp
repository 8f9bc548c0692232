#include "Theme/TarvelEditorFonts.h"

#include <QFontDatabase>

namespace TarvelEditorFonts {

namespace {

QFont sized(QFont font, double size)
{
    font.setPointSizeF(size > 0 ? size : 15);
    font.setWeight(QFont::Normal);
    return font;
}

QFont systemFont(double size) { return sized(QFontDatabase::systemFont(QFontDatabase::GeneralFont), size); }
QFont monospacedSystemFont(double size) { return sized(QFontDatabase::systemFont(QFontDatabase::FixedFont), size); }

} // namespace

bool isInstalled(const QString& name)
{
    return QFontDatabase::hasFamily(name);
}

QFont firstAvailableFont(const QStringList& names, double size, const std::optional<QFont>& fallback)
{
    for (const QString& name : names) {
        if (isInstalled(name))
            return sized(QFont(name), size);
    }
    if (fallback)
        return *fallback;
    return systemFont(size);
}

QFont nativeFont(cindral::TarvelEditorFont font, double size)
{
    using cindral::TarvelEditorFont;
    if (font == TarvelEditorFont::system)
        return systemFont(size);
    if (font == TarvelEditorFont::mono)
        return monospacedSystemFont(size);
    if (cindral::fallsBackToMonospaced(font))
        return firstAvailableFont(cindral::nativeFontNames(font), size, monospacedSystemFont(size));
    return firstAvailableFont(cindral::nativeFontNames(font), size, systemFont(size));
}

} // namespace TarvelEditorFonts
