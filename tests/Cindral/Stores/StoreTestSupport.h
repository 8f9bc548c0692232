#pragma once

#include "Stores/CaptureStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QUuid>

#include <functional>
#include <memory>

// A store over a settings file and a support folder in a temporary folder,
// so tests never touch the user's own settings.
class StoreHarness {
public:
    QString settingsPath() const { return m_dir.filePath(QStringLiteral("defaults.ini")); }
    QString supportPath() const { return m_dir.filePath(QStringLiteral("support")); }
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Writes settings the way an earlier launch left them on disk.
    void seed(const std::function<void(QSettings&)>& write) const
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        write(settings);
        settings.sync();
    }

    // `now`, when given, is the store's clock.
    std::unique_ptr<CaptureStore> launch(const TarvelLaunchConfiguration& configuration = {},
                                         std::function<QDateTime()> now = {}) const
    {
        StoreEnvironment environment;
        environment.supportDirectory = supportPath();
        environment.isSandboxed = false;
        environment.hostsTests = true;
        environment.now = std::move(now);
        auto store = std::make_unique<CaptureStore>(
            std::make_unique<QSettings>(settingsPath(), QSettings::IniFormat), configuration,
            [](const CloudConfigurationInputs&) { return std::optional<CloudAIConfiguration>(); }, environment);
        store->defaults().sync();
        return store;
    }

    // What the settings file holds now.
    QVariant stored(const QString& key) const
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        return settings.value(key);
    }
    bool contains(const QString& key) const
    {
        QSettings settings(settingsPath(), QSettings::IniFormat);
        return settings.contains(key);
    }

private:
    QTemporaryDir m_dir;
};

// Lets background work finish and delivers what it handed back.
inline void settle()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
}
// A UI-testing launch with a defaults suite of its own, whose state folder
// (in the temporary folder) goes when the session does.
class UITestingSession {
public:
    UITestingSession()
    {
        configuration.isUITesting = true;
        configuration.uiTestDefaultsSuite = QStringLiteral("tarvel-store-test-") + QUuid::createUuid().toString(QUuid::Id128);
    }
    ~UITestingSession() { QDir(stateDirectory()).removeRecursively(); }
    UITestingSession(const UITestingSession&) = delete;
    UITestingSession& operator=(const UITestingSession&) = delete;

    QString stateDirectory() const { return configuration.uiTestStateDirectory().value_or(QString()); }

    TarvelLaunchConfiguration configuration;
};
