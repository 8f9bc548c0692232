#pragma once

#include "App/AppDelegate.h"
#include "App/TarvelLaunchConfiguration.h"
#include "App/TarvelURLRouter.h"

#include <QPointer>
#include <QSettings>
#include <QStringList>

#include <memory>

class MainWindow;
class SingleInstanceChannel;
class TarvelSettingsWindow;

// The application: reads the launch switches, keeps a single running copy,
// and owns the delegate, the user defaults and the windows. One per process,
// on the main thread, after the QApplication exists.
class CindralApp : public QObject {
    Q_OBJECT
public:
    // Names the application for settings, the desktop entry and the bus.
    static void configureProcess();

    // `socketPath` empty: the user's runtime folder.
    explicit CindralApp(QStringList arguments, QString socketPath = {}, QObject* parent = nullptr);
    ~CindralApp() override;

    // Runs the start-up. Answers false when another running copy took this
    // launch's files and URLs: the process should end.
    bool start();

    AppDelegate& delegate() { return m_delegate; }
    const TarvelLaunchConfiguration& launchConfiguration() const { return m_launchConfiguration; }
    QSettings& defaults() { return *m_defaults; }
    MainWindow* mainWindow() const;
    TarvelSettingsWindow* settingsWindow() const;
    void showSettings();
    // Where `tarvel:` URLs act; replaced once the store is there.
    void setURLRouterHost(std::unique_ptr<TarvelURLRouterHost> host);

private:
    void openMainWindow();
    bool enforceSingleInstance();

    QStringList m_arguments;
    QString m_socketPath;
    AppDelegate m_delegate;
    TarvelLaunchConfiguration m_launchConfiguration;
    std::unique_ptr<QSettings> m_defaults;
    std::unique_ptr<SingleInstanceChannel> m_instanceChannel;
    std::unique_ptr<TarvelURLRouterHost> m_routerHost;
    QPointer<MainWindow> m_mainWindow;
    QPointer<TarvelSettingsWindow> m_settingsWindow;
};
