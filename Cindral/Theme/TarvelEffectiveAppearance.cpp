#include "Theme/TarvelEffectiveAppearance.h"

#include "Theme/AppearanceNotificationForwarder.h"
#include "Theme/TarvelWindowAppearancePolicy.h"

#include <QCoreApplication>
#include <QPointer>

TarvelEffectiveAppearance& TarvelEffectiveAppearance::shared()
{
    static TarvelEffectiveAppearance* instance = new TarvelEffectiveAppearance;
    return *instance;
}

TarvelEffectiveAppearance::TarvelEffectiveAppearance()
{
    m_isDark = systemIsDark(false);
    QPointer<TarvelEffectiveAppearance> self(this);
    m_forwarder = new AppearanceNotificationForwarder(
        [self] {
            if (self)
                self->refresh();
        },
        this);
}

void TarvelEffectiveAppearance::refresh()
{
    ++m_revision;
    emit revisionChanged(m_revision);
    const bool dark = systemIsDark(m_isDark);
    if (dark != m_isDark) {
        m_isDark = dark;
        emit isDarkChanged(m_isDark);
    }
}

bool TarvelEffectiveAppearance::systemIsDark(bool fallback)
{
    if (!QCoreApplication::instance())
        return fallback;
    return TarvelWindowAppearancePolicy::applicationIsDark();
}
