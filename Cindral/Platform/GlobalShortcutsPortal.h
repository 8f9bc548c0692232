#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The desktop's global-shortcut portal (org.freedesktop.portal.GlobalShortcuts):
// one session per process, shortcuts bound by identifier with a preferred
// trigger the desktop may show the user for confirmation, and presses
// reported by identifier. Every answer arrives later, through signals.
class GlobalShortcutsPortal : public QObject {
    Q_OBJECT
public:
    struct Shortcut {
        QString id;
        QString description;
        // In the shortcut format of the portal, for example "CTRL+ALT+space".
        QString preferredTrigger;
    };

    explicit GlobalShortcutsPortal(const QDBusConnection& bus, QObject* parent = nullptr);

    // Whether the bus offers the portal's global-shortcut interface.
    static bool isAvailable(const QDBusConnection& bus);

    // Binds `shortcuts`, replacing what was bound before; creates the session
    // first when there is none. Answers with `bound` or `failed`.
    void bind(const QList<Shortcut>& shortcuts);

signals:
    // The identifiers the desktop accepted.
    void bound(const QStringList& ids);
    void failed(const QString& reason);
    void activated(const QString& id);

private slots:
    void onSessionResponse(uint response, const QVariantMap& results);
    void onBindResponse(uint response, const QVariantMap& results);
    void onActivated(const QDBusMessage& message);

private:
    void createSession();
    void sendBind();
    // Sends a portal call; when the portal refuses it, `inFlight` is cleared
    // and `failed` tells why.
    void callPortal(const QDBusMessage& call, bool& inFlight);
    // Listens for the Response of the request named by `token` before the
    // call that makes it, so that a quick answer is not missed.
    QString expectResponse(const QString& token, const char* slot);
    QString nextToken();

    QDBusConnection m_bus;
    QString m_session;
    bool m_creatingSession = false;
    bool m_binding = false;
    QList<Shortcut> m_pending;
    bool m_hasPending = false;
    QString m_pendingRequestPath;
    int m_tokenCounter = 0;
};
