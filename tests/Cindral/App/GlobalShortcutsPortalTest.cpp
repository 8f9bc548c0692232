#include "AppTestSupport.h"

#include "Platform/GlobalHotKeyCenter.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QFile>
#include <QMutex>
#include <QThread>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct FakeShortcut {
    QString id;
    QVariantMap properties;
};

} // namespace

Q_DECLARE_METATYPE(FakeShortcut)

namespace {

QDBusArgument& operator<<(QDBusArgument& argument, const FakeShortcut& shortcut)
{
    argument.beginStructure();
    argument << shortcut.id << shortcut.properties;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, FakeShortcut& shortcut)
{
    argument.beginStructure();
    argument >> shortcut.id >> shortcut.properties;
    argument.endStructure();
    return argument;
}

// A bus of the test's own, so that no desktop portal answers.
class PrivateBus {
public:
    PrivateBus()
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty())
            return;
        QFile config(m_dir.filePath(QStringLiteral("bus.conf")));
        if (!config.open(QIODevice::WriteOnly))
            return;
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
                     "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>session</type>"
                     "<listen>unix:dir=" + m_dir.path().toUtf8() + "</listen><policy context=\"default\">"
                     "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/>"
                     "</policy></busconfig>\n");
        config.close();
        m_daemon.start(daemon, {QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                                QStringLiteral("--print-address=1")});
        if (m_daemon.waitForStarted() && m_daemon.waitForReadyRead(5000))
            address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    }
    ~PrivateBus()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
        QDBusConnection::disconnectFromBus(QStringLiteral("portal-client"));
        m_daemon.kill();
        m_daemon.waitForFinished();
    }

    QString address;

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
};

// Answers the global-shortcut calls the way a desktop that accepts every
// shortcut would, and remembers what it was asked to bind.
class FakePortal : public QDBusVirtualObject {
public:
    explicit FakePortal(QDBusConnection bus)
        : m_bus(std::move(bus))
    {
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() == QStringLiteral("org.freedesktop.DBus.Properties")) {
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
            return true;
        }
        if (message.member() == QStringLiteral("CreateSession")) {
            const QVariantMap options = qdbus_cast<QVariantMap>(message.arguments().value(0));
            const QString request = requestPath(message, options.value(QStringLiteral("handle_token")).toString());
            const QString session = QStringLiteral("/org/freedesktop/portal/desktop/session/test/tarvel");
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
            respond(request, {{QStringLiteral("session_handle"), session}});
            return true;
        }
        if (message.member() == QStringLiteral("BindShortcuts")) {
            const QList<QVariant> arguments = message.arguments();
            const QList<FakeShortcut> shortcuts = qdbus_cast<QList<FakeShortcut>>(arguments.value(1));
            {
                QMutexLocker lock(&m_mutex);
                m_bound = shortcuts;
            }
            const QVariantMap options = qdbus_cast<QVariantMap>(arguments.value(3));
            const QString request = requestPath(message, options.value(QStringLiteral("handle_token")).toString());
            connection.send(message.createReply(QVariant::fromValue(QDBusObjectPath(request))));
            respond(request, {{QStringLiteral("shortcuts"), QVariant::fromValue(shortcuts)}});
            return true;
        }
        return false;
    }

    void press(const QString& id)
    {
        QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/portal/desktop"),
                                                         QStringLiteral("org.freedesktop.portal.GlobalShortcuts"),
                                                         QStringLiteral("Activated"));
        signal << QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/freedesktop/portal/desktop/session/test/tarvel"))) << id << qulonglong(1) << QVariantMap();
        m_bus.send(signal);
    }

    QList<FakeShortcut> bound()
    {
        QMutexLocker lock(&m_mutex);
        return m_bound;
    }

private:
    static QString requestPath(const QDBusMessage& message, const QString& token)
    {
        QString sender = message.service();
        sender.remove(QLatin1Char(':'));
        sender.replace(QLatin1Char('.'), QLatin1Char('_'));
        return QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, token);
    }

    void respond(const QString& request, const QVariantMap& results)
    {
        QDBusMessage signal = QDBusMessage::createSignal(request, QStringLiteral("org.freedesktop.portal.Request"),
                                                         QStringLiteral("Response"));
        signal << uint(0) << results;
        m_bus.send(signal);
    }

    QDBusConnection m_bus;
    QMutex m_mutex;
    QList<FakeShortcut> m_bound;
};

// The portal answers from its own thread, as a desktop service would, so a
// blocking call of the client cannot wait on itself.
class PortalThread : public QThread {
public:
    ~PortalThread() override
    {
        quit();
        wait();
    }
};

} // namespace

TEST(GlobalShortcutsPortal, BindsTheEnabledHotKeysAndReportsPressesOfBoundOnes)
{
    testApplication();
    qDBusRegisterMetaType<FakeShortcut>();
    qDBusRegisterMetaType<QList<FakeShortcut>>();
    PrivateBus bus;
    if (bus.address.isEmpty())
        GTEST_SKIP() << "dbus-daemon is not installed";
    QDBusConnection portalBus = QDBusConnection::connectToBus(bus.address, QStringLiteral("fake-portal"));
    ASSERT_TRUE(portalBus.isConnected());
    FakePortal portal(portalBus);
    PortalThread thread;
    portal.moveToThread(&thread);
    thread.start();
    ASSERT_TRUE(portalBus.registerVirtualObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal));
    ASSERT_TRUE(portalBus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")));
    const QDBusConnection client = QDBusConnection::connectToBus(bus.address, QStringLiteral("portal-client"));
    ASSERT_TRUE(client.isConnected());

    using State = GlobalShortcutRegistrationState;
    GlobalHotKeyCenter center(client);
    GlobalHotKeyCenter::RegistrationStates answered;
    QObject::connect(&center, &GlobalHotKeyCenter::registrationStatesChanged,
                     [&](const GlobalHotKeyCenter::RegistrationStates& states) { answered = states; });
    QStringList pressed;
    QObject::connect(&center, &GlobalHotKeyCenter::activated, [&](const QString& action) { pressed.append(action); });

    GlobalShortcutTable table = builtInGlobalShortcuts();
    table[GlobalShortcutAction::dailyNote].isEnabled = false;
    const auto first = center.registerShortcuts(table);
    EXPECT_EQ(first.value(GlobalShortcutAction::quickCapture), State::unavailable) << "until the desktop answers";
    ASSERT_TRUE(spinUntil([&] { return !answered.isEmpty(); }));
    EXPECT_EQ(answered.value(GlobalShortcutAction::quickCapture), State::registered);
    EXPECT_EQ(answered.value(GlobalShortcutAction::askTarvel), State::registered);
    EXPECT_EQ(answered.value(GlobalShortcutAction::dailyNote), State::disabled);
    EXPECT_EQ(answered.value(GlobalShortcutAction::showTarvel), State::disabled);

    // Only what can fire is offered, each with its keys in the portal's form.
    ASSERT_EQ(portal.bound().size(), 4);
    EXPECT_EQ(portal.bound().front().id, QStringLiteral("quickCapture"));
    EXPECT_EQ(portal.bound().front().properties.value(QStringLiteral("preferred_trigger")).toString(),
              QStringLiteral("CTRL+ALT+space"));

    portal.press(QStringLiteral("askTarvel"));
    portal.press(QStringLiteral("dailyNote")); // not bound: ignored
    portal.press(QStringLiteral("rm -rf"));
    ASSERT_TRUE(spinUntil([&] { return !pressed.isEmpty(); }));
    spinUntil([] { return false; }, 200);
    EXPECT_EQ(pressed, QStringList{QStringLiteral("askTarvel")});

    // The same table again is not offered to the desktop again.
    EXPECT_EQ(center.registerShortcuts(table).value(GlobalShortcutAction::quickCapture), State::registered);

    // A second registration binds the new table in the same session.
    answered.clear();
    table[GlobalShortcutAction::dailyNote].isEnabled = true;
    center.registerShortcuts(table);
    ASSERT_TRUE(spinUntil([&] { return !answered.isEmpty(); }));
    EXPECT_EQ(answered.value(GlobalShortcutAction::dailyNote), State::registered);
    EXPECT_EQ(portal.bound().size(), 5);
}

TEST(GlobalShortcutsPortal, TriggersNameTheKeysAndModifiersTheDesktopKnows)
{
    const struct {
        TarvelGlobalShortcut shortcut;
        const char* trigger;
    } cases[] = {
        {{49, 0x1800, true}, "CTRL+ALT+space"},
        {{9, 0x1800, true}, "CTRL+ALT+v"},
        {{122, 0x300, true}, "SHIFT+LOGO+F1"},
        {{36, 0, true}, "Return"},
        {{10, 0x1000, true}, ""}, // a key without a name here: the desktop asks
    };
    for (const auto& c : cases)
        EXPECT_EQ(GlobalHotKeyCenter::portalTrigger(c.shortcut), QString::fromLatin1(c.trigger)) << c.trigger;
}
