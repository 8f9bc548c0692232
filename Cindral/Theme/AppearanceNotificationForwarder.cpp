#include "Theme/AppearanceNotificationForwarder.h"

#include "Theme/TarvelDesktopAppearance.h"
#include "Theme/TarvelWindowAppearancePolicy.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

AppearanceNotificationForwarder::AppearanceNotificationForwarder(std::function<void()> handler, QObject* parent)
    : QObject(parent), m_handler(std::move(handler))
{
    connect(&TarvelWindowAppearancePolicy::notifier(), &TarvelWindowAppearancePolicy::didChange, this,
            &AppearanceNotificationForwarder::fire);
    connect(&TarvelDesktopAppearance::shared(), &TarvelDesktopAppearance::changed, this,
            &AppearanceNotificationForwarder::nativeColorsChanged);
    if (qGuiApp) {
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &AppearanceNotificationForwarder::fire);
        qGuiApp->installEventFilter(this);
    }
}

void AppearanceNotificationForwarder::fire()
{
    if (m_handler)
        m_handler();
}

void AppearanceNotificationForwarder::nativeColorsChanged()
{
    fire();
    TarvelWindowAppearancePolicy::schedulePasses(
        TarvelWindowAppearancePolicy::currentAppearance().value_or(cindral::TarvelAppearance::system));
}

bool AppearanceNotificationForwarder::eventFilter(QObject* watched, QEvent* event)
{
    // The platform theme changed under the application (desktop colours or scheme).
    if (watched == qGuiApp && event->type() == QEvent::ThemeChange)
        nativeColorsChanged();
    return QObject::eventFilter(watched, event);
}
