#include "App/CindralApp.h"

#include "App/MainWindow.h"
#include "App/TarvelLaunchArguments.h"
#include "App/TarvelMainWindowRegistry.h"
#include "App/TarvelSettingsWindow.h"
#include "Platform/SingleInstanceChannel.h"

#include <QApplication>
#include <QDir>
#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcApp, "tarvel.app")

// Until the store acts on URLs, the main window's status line reports what
// could not be done.
class WindowOnlyURLRouterHost : public TarvelURLRouterHost {
public:
    explicit WindowOnlyURLRouterHost(CindralApp& app)
        : m_app(app)
    {
    }
    void showMainWindow() override { m_app.delegate().showMainWindow(); }
    void activateApplication() override
    {
        if (QWidget* window = m_app.mainWindow())
            window->activateWindow();
    }
    bool isSecurityLockEngaged() const override { return m_app.delegate().isSecurityLockEngaged(); }
    void setValidationStatus(const QString& message) override
    {
        qCWarning(lcApp).noquote() << "status:" << message;
        if (MainWindow* window = m_app.mainWindow())
            window->showStatus(message);
    }
    void setMenuSearchQuery(const QString&) override {}
    void showSearchPanel() override {}
    std::optional<QString> wikiLinkVaultFolder() const override { return std::nullopt; }
    void openWikiLink(const QString&) override
    {
        setValidationStatus(QStringLiteral("Select a vault before opening wiki links."));
    }
    std::optional<QString> selectedVaultFolder() const override { return std::nullopt; }
    void openManuscript(const std::optional<QString>&) override {}
    void createCanvas() override {}
    void openCanvas(const QString&) override {}
    void createNoteFromLink(const QString&, const QString&) override
    {
        setValidationStatus(QStringLiteral("Open a vault before creating notes via tarvel:// links."));
    }
    void completeWidgetTask(const QUrl&) override {}

private:
    CindralApp& m_app;
};

} // namespace

void CindralApp::configureProcess()
{
    QApplication::setApplicationName(QStringLiteral("Tarvel"));
    QApplication::setOrganizationDomain(QStringLiteral("ostrevanco.com"));
    QApplication::setDesktopFileName(QStringLiteral("com.ostrevanco.tarvel"));
}

CindralApp::CindralApp(QStringList arguments, QString socketPath, QObject* parent)
    : QObject(parent)
    , m_arguments(std::move(arguments))
    , m_socketPath(std::move(socketPath))
    , m_launchConfiguration(TarvelLaunchArguments::parse(m_arguments))
{
    m_routerHost = std::make_unique<WindowOnlyURLRouterHost>(*this);
}

CindralApp::~CindralApp()
{
    delete m_settingsWindow.data();
    delete m_mainWindow.data();
}

MainWindow* CindralApp::mainWindow() const
{
    return m_mainWindow.data();
}

TarvelSettingsWindow* CindralApp::settingsWindow() const
{
    return m_settingsWindow.data();
}

void CindralApp::setURLRouterHost(std::unique_ptr<TarvelURLRouterHost> host)
{
    if (host)
        m_routerHost = std::move(host);
}

bool CindralApp::enforceSingleInstance()
{
    // UI tests start fresh copies on purpose.
    if (m_launchConfiguration.isUITesting)
        return true;
    m_instanceChannel = std::make_unique<SingleInstanceChannel>(
        m_socketPath.isEmpty() ? SingleInstanceChannel::defaultSocketPath() : m_socketPath);
    QStringList handed = TarvelLaunchArguments::openableArguments(m_arguments, true);
    handed.prepend(QStringLiteral("--cwd=") + QDir::currentPath());
    if (m_instanceChannel->handOff(handed))
        return false;
    if (!m_instanceChannel->listen())
        qCWarning(lcApp) << "Could not listen for later launches at" << m_instanceChannel->socketPath();
    connect(m_instanceChannel.get(), &SingleInstanceChannel::argumentsReceived, this,
            [this](const QStringList& received) {
                QString workingDirectory;
                QStringList rest;
                for (const QString& argument : received) {
                    if (argument.startsWith(QLatin1StringView("--cwd=")))
                        workingDirectory = argument.mid(6);
                    else
                        rest.append(argument);
                }
                m_delegate.openLaunchArguments(rest, workingDirectory);
            });
    return true;
}

bool CindralApp::start()
{
    if (!enforceSingleInstance())
        return false;
    QApplication::setQuitOnLastWindowClosed(false);
    m_defaults = TarvelLaunchArguments::makeUserDefaults(m_launchConfiguration);
    if (m_launchConfiguration.uiTestCaptureHost)
        qCInfo(lcApp).noquote() << "TARVEL_UI_CAPTURE_CONFIGURATION" << *m_launchConfiguration.uiTestCaptureHost;
    QSettings().setValue(QStringLiteral("NSInitialToolTipDelay"), 250);
    if (m_launchConfiguration.disablesAnimations) {
        for (auto effect : {Qt::UI_AnimateMenu, Qt::UI_FadeMenu, Qt::UI_AnimateCombo, Qt::UI_AnimateTooltip,
                            Qt::UI_FadeTooltip, Qt::UI_AnimateToolBox})
            QApplication::setEffectEnabled(effect, false);
    }

    if (!m_delegate.openMainWindowHandler)
        m_delegate.openMainWindowHandler = [this] { openMainWindow(); };
    m_delegate.urlSchemeHandler = [this](const QUrl& url) { TarvelURLRouter::route(url, *m_routerHost); };
    connect(&m_delegate, &AppDelegate::settingsRequested, this, &CindralApp::showSettings);
    connect(qApp, &QCoreApplication::aboutToQuit, &m_delegate, &AppDelegate::applicationWillTerminate);

    m_delegate.applicationDidFinishLaunching();
    const QStringList toOpen = TarvelLaunchArguments::openableArguments(m_arguments, true);
    if (!toOpen.isEmpty())
        m_delegate.openLaunchArguments(toOpen);
    return true;
}

void CindralApp::openMainWindow()
{
    if (!m_mainWindow) {
        m_mainWindow = new MainWindow(&m_delegate);
        m_mainWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        if (m_launchConfiguration.uiTestWindowWidth && m_launchConfiguration.uiTestWindowHeight)
            m_mainWindow->resize(*m_launchConfiguration.uiTestWindowWidth, *m_launchConfiguration.uiTestWindowHeight);
    }
    TarvelMainWindowRegistry::shared().claim(m_mainWindow);
    TarvelMainWindowRegistry::shared().present();
}

void CindralApp::showSettings()
{
    if (!m_settingsWindow)
        m_settingsWindow = new TarvelSettingsWindow;
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->activateWindow();
}
