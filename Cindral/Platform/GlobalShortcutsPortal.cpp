#include "Platform/GlobalShortcutsPortal.h"

#include <QDBusArgument>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QDBusVariant>

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString shortcutsInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");
const QString requestInterface = QStringLiteral("org.freedesktop.portal.Request");

// One entry of the portal's a(sa{sv}) shortcut lists.
struct PortalShortcut {
    QString id;
    QVariantMap properties;
};

} // namespace

Q_DECLARE_METATYPE(PortalShortcut)

namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, PortalShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// Portals give session handles as object paths or as their text.
QString pathText(const QVariant& value)
{
    return value.userType() == qMetaTypeId<QDBusObjectPath>() ? value.value<QDBusObjectPath>().path() : value.toString();
}

void registerTypes()
{
    static const bool registered = [] {
        qDBusRegisterMetaType<PortalShortcut>();
        qDBusRegisterMetaType<QList<PortalShortcut>>();
        return true;
    }();
    Q_UNUSED(registered);
}

} // namespace

GlobalShortcutsPortal::GlobalShortcutsPortal(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
{
    registerTypes();
    // The whole message: its arguments are read by hand, which does not
    // depend on how the portal's timestamp and options are typed.
    m_bus.connect(portalService, portalPath, shortcutsInterface, QStringLiteral("Activated"), this,
                  SLOT(onActivated(QDBusMessage)));
}

bool GlobalShortcutsPortal::isAvailable(const QDBusConnection& bus)
{
    if (!bus.isConnected() || !bus.interface() || !bus.interface()->isServiceRegistered(portalService).value())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(portalService, portalPath,
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << shortcutsInterface << QStringLiteral("version");
    const QDBusReply<QDBusVariant> reply = bus.call(get, QDBus::Block, 2000);
    return reply.isValid();
}

void GlobalShortcutsPortal::bind(const QList<Shortcut>& shortcuts)
{
    m_pending = shortcuts;
    m_hasPending = true;
    if (m_session.isEmpty()) {
        createSession();
        return;
    }
    // While a table is being bound, the newest one waits for its answer.
    if (!m_binding)
        sendBind();
}

QString GlobalShortcutsPortal::nextToken()
{
    return QStringLiteral("tarvel%1").arg(++m_tokenCounter);
}

QString GlobalShortcutsPortal::expectResponse(const QString& token, const char* slot)
{
    QString sender = m_bus.baseService();
    sender.remove(QLatin1Char(':'));
    sender.replace(QLatin1Char('.'), QLatin1Char('_'));
    const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    m_bus.connect(portalService, path, requestInterface, QStringLiteral("Response"), this, slot);
    return path;
}

void GlobalShortcutsPortal::createSession()
{
    if (m_creatingSession)
        return;
    m_creatingSession = true;
    const QString token = nextToken();
    m_pendingRequestPath = expectResponse(token, SLOT(onSessionResponse(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface,
                                                       QStringLiteral("CreateSession"));
    call << QVariantMap{{QStringLiteral("handle_token"), token}, {QStringLiteral("session_handle_token"), token}};
    callPortal(call, m_creatingSession);
}

void GlobalShortcutsPortal::onSessionResponse(uint response, const QVariantMap& results)
{
    m_bus.disconnect(portalService, m_pendingRequestPath, requestInterface, QStringLiteral("Response"), this,
                     SLOT(onSessionResponse(uint, QVariantMap)));
    m_creatingSession = false;
    m_session = pathText(results.value(QStringLiteral("session_handle")));
    if (response != 0 || m_session.isEmpty()) {
        m_session.clear();
        emit failed(QStringLiteral("The desktop did not open a shortcut session."));
        return;
    }
    if (m_hasPending)
        sendBind();
}

void GlobalShortcutsPortal::sendBind()
{
    QList<PortalShortcut> shortcuts;
    for (const Shortcut& shortcut : std::as_const(m_pending)) {
        QVariantMap properties{{QStringLiteral("description"), shortcut.description}};
        if (!shortcut.preferredTrigger.isEmpty())
            properties.insert(QStringLiteral("preferred_trigger"), shortcut.preferredTrigger);
        shortcuts.append({shortcut.id, properties});
    }
    m_hasPending = false;
    m_binding = true;
    const QString token = nextToken();
    m_pendingRequestPath = expectResponse(token, SLOT(onBindResponse(uint, QVariantMap)));
    QDBusMessage call = QDBusMessage::createMethodCall(portalService, portalPath, shortcutsInterface,
                                                       QStringLiteral("BindShortcuts"));
    call << QVariant::fromValue(QDBusObjectPath(m_session)) << QVariant::fromValue(shortcuts) << QString()
         << QVariantMap{{QStringLiteral("handle_token"), token}};
    callPortal(call, m_binding);
}

void GlobalShortcutsPortal::callPortal(const QDBusMessage& call, bool& inFlight)
{
    // The answer proper comes as the request's Response; a refused call
    // ends the step here.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, &inFlight](QDBusPendingCallWatcher* finished) {
        finished->deleteLater();
        const QDBusPendingReply<QDBusObjectPath> reply = *finished;
        if (reply.isError()) {
            inFlight = false;
            emit failed(reply.error().message());
        }
    });
}

void GlobalShortcutsPortal::onBindResponse(uint response, const QVariantMap& results)
{
    m_bus.disconnect(portalService, m_pendingRequestPath, requestInterface, QStringLiteral("Response"), this,
                     SLOT(onBindResponse(uint, QVariantMap)));
    m_binding = false;
    if (response != 0) {
        emit failed(QStringLiteral("The desktop did not bind the shortcuts."));
        if (m_hasPending)
            sendBind();
        return;
    }
    QStringList ids;
    const QVariant value = results.value(QStringLiteral("shortcuts"));
    if (value.userType() == qMetaTypeId<QDBusArgument>()) {
        QList<PortalShortcut> accepted;
        value.value<QDBusArgument>() >> accepted;
        for (const PortalShortcut& shortcut : std::as_const(accepted))
            ids.append(shortcut.id);
    }
    emit bound(ids);
    // A newer table asked for while this one was being bound goes next.
    if (m_hasPending)
        sendBind();
}

void GlobalShortcutsPortal::onActivated(const QDBusMessage& message)
{
    const QList<QVariant> arguments = message.arguments();
    if (arguments.size() < 2)
        return;
    if (!m_session.isEmpty() && pathText(arguments.at(0)) == m_session)
        emit activated(arguments.at(1).toString());
}
