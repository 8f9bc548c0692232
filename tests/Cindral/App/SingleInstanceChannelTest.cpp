#include "Platform/SingleInstanceChannel.h"

#include "AppTestSupport.h"

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

int runProbe(const QStringList& arguments)
{
    QProcess probe;
    probe.start(QStringLiteral(TARVEL_SINGLE_INSTANCE_PROBE), arguments);
    // The probe blocks on the socket while this process answers: keep the
    // event loop turning until it ends.
    const bool ended = spinUntil([&] { return probe.state() == QProcess::NotRunning; }, 10000);
    if (!ended) {
        probe.kill();
        probe.waitForFinished();
        return -1;
    }
    return probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
}

} // namespace

TEST(SingleInstanceChannel, SecondLaunchHandsItsArgumentsToTheFirst)
{
    testApplication();
    QTemporaryDir runtime;
    const QString socketPath = runtime.filePath(QStringLiteral("tarvel.instance"));

    // Nobody listens yet: the later launch must go on by itself.
    EXPECT_EQ(runProbe({socketPath, QStringLiteral("a.md")}), 2);

    SingleInstanceChannel first(socketPath);
    ASSERT_TRUE(first.listen());
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(socketPath).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0077, 0u) << "the socket is for its owner only";

    QList<QStringList> received;
    QObject::connect(&first, &SingleInstanceChannel::argumentsReceived,
                     [&](const QStringList& arguments) { received.append(arguments); });
    const QStringList handed = {QStringLiteral("/notes/a b.md"), QStringLiteral("tarvel://open?note=Plan"),
                                QStringLiteral("\u00E9t\u00E9.md")};
    EXPECT_EQ(runProbe(QStringList{socketPath} + handed), 0);
    ASSERT_TRUE(spinUntil([&] { return !received.isEmpty(); }));
    EXPECT_EQ(received.front(), handed);

    EXPECT_EQ(runProbe({socketPath}), 0);
    ASSERT_TRUE(spinUntil([&] { return received.size() == 2; }));
    EXPECT_TRUE(received.at(1).isEmpty());
}

TEST(SingleInstanceChannel, ReplacesAStaleSocketButNotARunningCopy)
{
    testApplication();
    QTemporaryDir runtime;
    const QString socketPath = runtime.filePath(QStringLiteral("tarvel.instance"));
    {
        SingleInstanceChannel running(socketPath);
        ASSERT_TRUE(running.listen());
        SingleInstanceChannel second(socketPath);
        EXPECT_FALSE(second.listen());
    }
    // A crashed copy leaves a file behind that no one answers on.
    QFile stale(socketPath);
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstanceChannel next(socketPath);
    EXPECT_TRUE(next.listen());
}

TEST(SingleInstanceChannel, IgnoresGarbageOnTheSocket)
{
    testApplication();
    QTemporaryDir runtime;
    const QString socketPath = runtime.filePath(QStringLiteral("tarvel.instance"));
    SingleInstanceChannel first(socketPath);
    ASSERT_TRUE(first.listen());
    int received = 0;
    QObject::connect(&first, &SingleInstanceChannel::argumentsReceived, [&] { ++received; });

    QLocalSocket socket;
    socket.connectToServer(socketPath);
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write("not json\n");
    socket.flush();
    EXPECT_TRUE(spinUntil([&] { return socket.state() == QLocalSocket::UnconnectedState; }, 3000));
    EXPECT_EQ(received, 0);
}
