#include "Platform/DesktopNotificationCenter.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusReply>
#include <QLocale>

#include <cmath>

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

} // namespace

DesktopNotificationCenter::DesktopNotificationCenter(QObject* parent)
    : QObject(parent)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                SLOT(onActionInvoked(uint, QString)));
    bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                SLOT(onNotificationClosed(uint, uint)));
}

bool DesktopNotificationCenter::isAvailable() const
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kService).value();
}

uint DesktopNotificationCenter::postTaskDue(const QString& title, const QString& body, const QVariantMap& userInfo)
{
    if (!isAvailable())
        return 0;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    const QStringList actions = {QString::fromLatin1(defaultAction), QString(),
                                 QString::fromLatin1(doneAction),    QStringLiteral("Done"),
                                 QString::fromLatin1(snoozeAction),  QStringLiteral("Snooze 15m")};
    QVariantMap hints;
    hints.insert(QStringLiteral("category"), QString::fromLatin1(taskDueCategory));
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("com.ostrevanco.tarvel"));
    call << QCoreApplication::applicationName() << uint(0) << QString() << title << body << actions << hints
         << int(-1);
    const QDBusReply<uint> reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 5000);
    if (!reply.isValid())
        return 0;
    m_userInfo.insert(reply.value(), userInfo);
    return reply.value();
}

QMap<QString, QString> DesktopNotificationCenter::responseMap(const QVariantMap& userInfo,
                                                              const QString& actionIdentifier)
{
    QMap<QString, QString> map;
    for (const char* key : {"sourcePath", "entryText"}) {
        const QVariant value = userInfo.value(QString::fromLatin1(key));
        if (value.typeId() == QMetaType::QString)
            map.insert(QString::fromLatin1(key), value.toString());
    }
    const QVariant createdAt = userInfo.value(QStringLiteral("createdAt"));
    if (createdAt.typeId() == QMetaType::QString) {
        map.insert(QStringLiteral("createdAt"), createdAt.toString());
    } else if (createdAt.isValid() && createdAt.canConvert<double>()
               && createdAt.typeId() != QMetaType::Bool) {
        // The shortest text that reads back as the same value; whole numbers
        // keep one fractional zero.
        const double value = createdAt.toDouble();
        const double magnitude = std::fabs(value);
        QString text;
        if (std::isfinite(value) && (magnitude == 0 || (magnitude >= 1e-4 && magnitude < 1e16))) {
            text = QString::number(value, 'f', QLocale::FloatingPointShortest);
            if (!text.contains(QLatin1Char('.')))
                text += QStringLiteral(".0");
        } else {
            text = QString::number(value, 'g', QLocale::FloatingPointShortest);
        }
        map.insert(QStringLiteral("createdAt"), text);
    }
    map.insert(QStringLiteral("actionIdentifier"), actionIdentifier);
    return map;
}

void DesktopNotificationCenter::onActionInvoked(uint id, const QString& actionKey)
{
    const auto found = m_userInfo.constFind(id);
    if (found == m_userInfo.constEnd())
        return;
    emit responseReceived(responseMap(found.value(), actionKey));
}

void DesktopNotificationCenter::onNotificationClosed(uint id, uint)
{
    m_userInfo.remove(id);
}
