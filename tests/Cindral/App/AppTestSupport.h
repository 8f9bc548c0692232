#pragma once

#include "Stores/CaptureStore.h"

#include <QApplication>
#include <QSettings>
#include <QTemporaryDir>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>

// One QApplication for the whole test binary, with settings and the
// temporary folder redirected so that no test reaches the user's own files.
inline QApplication& testApplication()
{
    static QTemporaryDir* sandbox = nullptr;
    static QApplication* app = nullptr;
    if (!app) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        sandbox = new QTemporaryDir;
        const QByteArray root = sandbox->path().toUtf8();
        qputenv("XDG_CONFIG_HOME", root + "/config");
        qputenv("XDG_RUNTIME_DIR", root + "/runtime");
        qputenv("XDG_DATA_HOME", root + "/data");
        qputenv("XDG_CACHE_HOME", root + "/cache");
        qputenv("TMPDIR", root + "/tmp");
        QDir().mkpath(sandbox->path() + QStringLiteral("/tmp"));
        QDir().mkpath(sandbox->path() + QStringLiteral("/runtime"));
        QFile::setPermissions(sandbox->path() + QStringLiteral("/runtime"),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, sandbox->path() + QStringLiteral("/config"));
        static int argc = 1;
        static char name[] = "AppTests";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        QApplication::setApplicationName(QStringLiteral("Tarvel"));
        QApplication::setOrganizationDomain(QStringLiteral("ostrevanco.com"));
    }
    return *app;
}

// The store's folders inside a test's own temporary folder.
inline StoreEnvironment testStoreEnvironment(const QTemporaryDir& folder)
{
    StoreEnvironment environment;
    environment.supportDirectory = folder.filePath(QStringLiteral("support"));
    environment.isSandboxed = false;
    environment.hostsTests = true;
    return environment;
}

// Runs the event loop until `done` holds or `timeoutMs` passed.
template <typename Predicate>
bool spinUntil(Predicate done, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}
