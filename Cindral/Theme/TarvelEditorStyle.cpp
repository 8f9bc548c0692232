#include "Theme/TarvelEditorStyle.h"

#include "Theme/TarvelEditorFonts.h"

#include <QFontInfo>

QString TarvelEditorStyle::fontFamilyCSS() const
{
    const QString stack = cindral::cssFontFamily(font);
    if (!customFontName)
        return stack;
    const QString& name = *customFontName;
    QString family = name;
    QString display = name;
    if (TarvelEditorFonts::isInstalled(name)) {
        const QFontInfo info(QFont(name, int(fontSize > 0 ? fontSize : 15)));
        if (!info.family().isEmpty()) {
            family = info.family();
            display = info.family();
        }
    }
    auto quoted = [](QString text) {
        text.replace(u'"', QStringLiteral("\\\""));
        return u'"' + text + u'"';
    };
    return quoted(family) + QStringLiteral(", ") + quoted(display) + QStringLiteral(", ") + quoted(name)
         + QStringLiteral(", ") + stack;
}
