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

GlobalHotKeyCenter::RegistrationStates GlobalHotKeyCenter::statesWithoutSystemBinding(const GlobalShortcutTable& shortcuts)
{
    RegistrationStates states;
    QList<std::pair<quint32, quint32>> held;
    for (const GlobalShortcutAction action : cindral::allCases<GlobalShortcutAction>()) {
        const auto binding = shortcuts.constFind(action);
        if (binding == shortcuts.cend() || !binding->isEnabled) {
            states.insert(action, GlobalShortcutRegistrationState::disabled);
            continue;
        }
        const std::pair<quint32, quint32> combination{binding->keyCode, binding->modifiers};
        if (held.contains(combination)) {
            states.insert(action, GlobalShortcutRegistrationState::duplicate);
            continue;
        }
        held.append(combination);
        states.insert(action, GlobalShortcutRegistrationState::unavailable);
    }
    return states;
}

GlobalHotKeyCenter::RegistrationStates GlobalHotKeyCenter::registerShortcuts(const GlobalShortcutTable& shortcuts)
{
    // Binding through the portal needs a session the user confirms, which is
    // not wired yet; until it is, no key is claimed that would never fire.
    return statesWithoutSystemBinding(shortcuts);
}
