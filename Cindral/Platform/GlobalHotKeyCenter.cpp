#include "Platform/GlobalHotKeyCenter.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QDBusVariant>

GlobalHotKeyCenter::GlobalHotKeyCenter(QObject* parent)
    : QObject(parent)
{
}

bool GlobalHotKeyCenter::isPortalAvailable()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected() || !bus.interface())
        return false;
    const QString portal = QStringLiteral("org.freedesktop.portal.Desktop");
    if (!bus.interface()->isServiceRegistered(portal).value())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(portal, QStringLiteral("/org/freedesktop/portal/desktop"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << QStringLiteral("org.freedesktop.portal.GlobalShortcuts") << QStringLiteral("version");
    const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::Block, 2000);
    return reply.isValid();
}

QMap<QString, GlobalHotKeyCenter::RegistrationState>
GlobalHotKeyCenter::registerShortcuts(const QMap<QString, QString>& shortcuts)
{
    // Binding through the portal needs a session the user confirms; until
    // that is wired, a present portal is reported like an absent one rather
    // than claiming keys that never fire.
    QMap<QString, RegistrationState> states;
    for (auto it = shortcuts.cbegin(); it != shortcuts.cend(); ++it)
        states.insert(it.key(), RegistrationState::unavailable);
    return states;
}
