#pragma once

#include <QMap>
#include <QObject>
#include <QString>

// System-wide hot keys. They need the desktop's global-shortcut portal; where
// none answers, every registration reports itself unavailable and only the
// in-application shortcuts work.
class GlobalHotKeyCenter : public QObject {
    Q_OBJECT
public:
    enum class RegistrationState { registered, unavailable, failed };

    explicit GlobalHotKeyCenter(QObject* parent = nullptr);

    // Whether the session bus offers the global-shortcut portal.
    static bool isPortalAvailable();

    // Registers the key combinations by action raw value (for example
    // "quickCapture" -> "Ctrl+Shift+Space"); answers each action's state.
    QMap<QString, RegistrationState> registerShortcuts(const QMap<QString, QString>& shortcuts);

signals:
    // A registered combination was pressed: the action's raw value.
    void activated(const QString& action);
};
