#pragma once

#include "Models/TarvelGlobalShortcut.h"

#include <QDBusConnection>
#include <QMap>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class GlobalShortcutsPortal;

// System-wide hot keys, bound through the desktop's global-shortcut portal.
// Where no portal answers, every enabled binding reports itself unavailable
// and only the in-application shortcuts work.
class GlobalHotKeyCenter : public QObject {
    Q_OBJECT
public:
    using RegistrationStates = QMap<GlobalShortcutAction, GlobalShortcutRegistrationState>;

    // On the session bus, or on `bus` (tests).
    explicit GlobalHotKeyCenter(QObject* parent = nullptr);
    explicit GlobalHotKeyCenter(const QDBusConnection& bus, QObject* parent = nullptr);
    ~GlobalHotKeyCenter() override;

    // Replaces the registered hot keys with `shortcuts` and answers the state
    // of every action: `disabled` for an action without a binding or with its
    // binding turned off, `duplicate` for a key combination an earlier action
    // already holds, and `unavailable` for the rest until the desktop has
    // bound them; `registrationStatesChanged` then tells what it bound.
    RegistrationStates registerShortcuts(const GlobalShortcutTable& shortcuts);

    // The states of a table when the desktop binds nothing.
    static RegistrationStates statesWithoutSystemBinding(const GlobalShortcutTable& shortcuts);
    // A binding in the portal's trigger format ("CTRL+ALT+space"); empty for
    // a key it has no name for, so that the desktop asks the user.
    static QString portalTrigger(const TarvelGlobalShortcut& shortcut);

signals:
    // A registered combination was pressed: the action's raw value.
    void activated(const QString& action);
    // The desktop answered a registration.
    void registrationStatesChanged(const GlobalHotKeyCenter::RegistrationStates& states);

private:
    QDBusConnection m_bus;
    std::unique_ptr<GlobalShortcutsPortal> m_portal;
    RegistrationStates m_states;
    // The table last handed to the portal.
    std::optional<GlobalShortcutTable> m_requestedTable;
};
