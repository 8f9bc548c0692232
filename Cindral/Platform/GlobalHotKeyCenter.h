#pragma once

#include "Models/TarvelGlobalShortcut.h"

#include <QMap>
#include <QObject>
#include <QString>

// System-wide hot keys. They need the desktop's global-shortcut portal; where
// none binds them, every enabled binding reports itself unavailable and only
// the in-application shortcuts work.
class GlobalHotKeyCenter : public QObject {
    Q_OBJECT
public:
    using RegistrationStates = QMap<GlobalShortcutAction, GlobalShortcutRegistrationState>;

    explicit GlobalHotKeyCenter(QObject* parent = nullptr);

    // Whether the session bus offers the global-shortcut portal.
    static bool isPortalAvailable();

    // Replaces the registered hot keys with `shortcuts` and answers the state
    // of every action: `disabled` for an action without a binding or with its
    // binding turned off, `duplicate` for a key combination an earlier action
    // already holds, and for the rest what the desktop allows.
    RegistrationStates registerShortcuts(const GlobalShortcutTable& shortcuts);

    // The states of a table when the desktop binds nothing: the rule above
    // with `unavailable` for every binding that could otherwise be held.
    static RegistrationStates statesWithoutSystemBinding(const GlobalShortcutTable& shortcuts);

signals:
    // A registered combination was pressed: the action's raw value.
    void activated(const QString& action);
};
