#include "Theme/TarvelInkSetEnvironmentKey.h"

#include "Theme/TarvelDesktopAppearance.h"

#include <QWidget>

namespace {

const char* const kProperty = "tarvelInkSet";

} // namespace

namespace TarvelInkSetEnvironmentKey {

void setInkSet(QWidget* widget, const cindral::InkSet& inkSet)
{
    if (widget)
        widget->setProperty(kProperty, QVariant::fromValue(inkSet));
}

cindral::InkSet inkSet(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        const QVariant value = w->property(kProperty);
        if (value.isValid())
            return value.value<cindral::InkSet>();
    }
    return defaultValue();
}

const cindral::InkSet& defaultValue()
{
    static const cindral::InkSet value = cindral::TarvelInkSet(cindral::TarvelInkSet::system)
                                             .resolvedInkSet(false, TarvelDesktopAppearance::shared().increaseContrast());
    return value;
}

} // namespace TarvelInkSetEnvironmentKey
