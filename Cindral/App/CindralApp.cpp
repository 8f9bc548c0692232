#include "App/CindralApp.h"

#include "App/AppActionRequest.h"
#include "App/CaptureStoreURLRouterHost.h"
#include "App/InterfaceBreadcrumbs.h"
#include "App/MainWindow.h"
#include "App/StandaloneEditorWindow.h"
#include "App/StandaloneEditorWindows.h"
#include "App/TarvelLaunchArguments.h"
#include "App/TarvelMainWindowRegistry.h"
#include "App/TarvelSettingsWindow.h"
#include "App/UnsavedWorkQuitGuard.h"
#include "Platform/DesktopNotificationCenter.h"
#include "Platform/GlobalHotKeyCenter.h"
#include "Platform/SingleInstanceChannel.h"
#include "Stores/VaultSessionStore.h"
#include "Views/Editor/TarvelEditorTableFlushCenter.h"
#include "Views/Main/MainWindowIdentity.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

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
    void setAnalyzedStatus(const QString& message) override
    {
        if (MainWindow* window = m_app.mainWindow())
            window->showStatus(message);
    }
    TaskEditOutcome completeTask(const QString&, const QString&, qint64) override
    {
        setValidationStatus(QStringLiteral("That task's note isn't a Markdown file in the open vault. Nothing was changed."));
        return TaskEditOutcome::refused;
    }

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

CindralApp::CindralApp(QStringList arguments, QString socketPath, StoreEnvironment storeEnvironment, QObject* parent)
    : QObject(parent)
    , m_arguments(std::move(arguments))
    , m_socketPath(std::move(socketPath))
    , m_launchConfiguration(TarvelLaunchArguments::parse(m_arguments))
    , m_storeEnvironment(std::move(storeEnvironment))
{
    m_routerHost = std::make_unique<WindowOnlyURLRouterHost>(*this);
}

CindralApp::~CindralApp()
{
    delete m_settingsWindow.data();
    delete m_mainWindow.data();
    // The router host refers to the store.
    m_routerHost.reset();
    m_store.reset();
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
    InterfaceBreadcrumbs::install();
    // Cloud keys come from the system keychain once that reader exists; until
    // then no cloud configuration is offered.
    m_store = std::make_unique<CaptureStore>(TarvelLaunchArguments::makeUserDefaults(m_launchConfiguration),
                                             m_launchConfiguration,
                                             [](const CloudConfigurationInputs&) { return std::nullopt; },
                                             m_storeEnvironment);
    m_routerHost = std::make_unique<CaptureStoreURLRouterHost>(*m_store, m_delegate, storeURLOperations());
    installStoreHooks();
    if (!containingVault) {
        containingVault = [this](const QString& path) {
            return m_store && m_store->containingVault(path).has_value();
        };
    }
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
    m_delegate.openMarkdownFilesHandler = [this](const QList<QUrl>& files) {
        StandaloneEditorWindows::ExternalFileHooks hooks;
        hooks.isInVault = [this](const QString& path) { return containingVault && containingVault(path); };
        hooks.showMainWindow = [this] { m_delegate.showMainWindow(); };
        hooks.openInMainEditor = [this](const QUrl& file) {
            if (openInMainEditor)
                openInMainEditor(file);
        };
        hooks.focusStandaloneEditor = [](const QUrl& file) { return StandaloneEditorWindows::focusStandaloneEditor(file); };
        hooks.openEditorWindow = [this](const EditorWindowRequest& request) { openEditorWindow(request); };
        StandaloneEditorWindows::openExternalMarkdownFiles(files, hooks);
    };
    connect(&m_delegate, &AppDelegate::settingsRequested, this, &CindralApp::showSettings);
    m_delegate.requestUnsavedMarkdownQuitGuard = [this] {
        UnsavedWorkQuitGuard::Hooks hooks = quitGuardHooks;
        if (!hooks.standaloneEditorBufferCount) {
            hooks.standaloneEditorBufferCount = [] {
                int count = 0;
                for (const auto& entry : StandaloneEditorWindowRegistry::entries())
                    count += entry.isLive() && entry.session->hasUnsavedChanges() ? 1 : 0;
                return count;
            };
        }
        hooks.showMainWindow = [this] { m_delegate.showMainWindow(); };
        hooks.confirmQuitAfterSaveFailure = &UnsavedWorkQuitGuard::confirmQuitAfterSaveFailure;
        hooks.confirmQuitWithUnsavedEditorWindows = &UnsavedWorkQuitGuard::confirmQuitWithUnsavedEditorWindows;
        hooks.terminate = [this] {
            m_delegate.applicationWillTerminate();
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        };
        return UnsavedWorkQuitGuard::shouldHoldQuit(hooks);
    };
    m_notifications = std::make_unique<DesktopNotificationCenter>();
    connect(m_notifications.get(), &DesktopNotificationCenter::responseReceived, &m_delegate,
            &AppDelegate::deliverNotificationResponse);
    m_hotKeys = std::make_unique<GlobalHotKeyCenter>();
    connect(m_hotKeys.get(), &GlobalHotKeyCenter::activated, &m_delegate, &AppDelegate::handleGlobalShortcut);
    connect(m_hotKeys.get(), &GlobalHotKeyCenter::registrationStatesChanged, this,
            [this](const GlobalHotKeyCenter::RegistrationStates& states) {
                if (m_delegate.shortcutRegistrationHandler)
                    m_delegate.shortcutRegistrationHandler(states);
            });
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
        m_mainWindow = new MainWindow(&m_delegate, m_store.get());
        m_mainWindow->setAttribute(Qt::WA_DeleteOnClose, false);
        if (m_launchConfiguration.uiTestWindowWidth && m_launchConfiguration.uiTestWindowHeight)
            m_mainWindow->resize(*m_launchConfiguration.uiTestWindowWidth, *m_launchConfiguration.uiTestWindowHeight);
        m_mainWindow->routeURL = [this](const QUrl& url) { TarvelURLRouter::route(url, *m_routerHost); };
    }
    TarvelMainWindowRegistry::shared().claim(m_mainWindow);
    TarvelMainWindowRegistry::shared().present();
    mainContentShown();
}

void CindralApp::mainContentShown()
{
    // Each showing hands the delegate the current store and window.
    MainWindowIdentity::installSceneOpener(m_delegate, [this] { openMainWindow(); });
    m_delegate.showTarvelHotKeyHandler = [] {
        if (AppDelegate* delegate = AppDelegate::shared())
            delegate->showMainWindow();
    };
    AppActionDispatch::shared().installPerformer([this](AppActionRequest request) {
        if (const std::optional<QString> action = globalShortcutAction(request)) {
            m_delegate.handleGlobalShortcut(*action);
            return;
        }
        // Today's note opens once the daily notes exist; the window shows now.
        m_delegate.showMainWindow();
    });
    if (m_store) {
        CaptureStore* store = m_store.get();
        m_delegate.shortcutRegistrationHandler =
            [store](const GlobalHotKeyCenter::RegistrationStates& states) { store->setGlobalShortcutRegistrationStates(states); };
        if (!m_registeredShortcutRevision) {
            // A changed binding registers every hot key again.
            connect(store, &CaptureStore::editorPreferencesChanged, this, [this] {
                if (m_store && m_registeredShortcutRevision != m_store->editorPreferences().globalShortcutRevision)
                    registerGlobalShortcuts();
            });
        }
        registerGlobalShortcuts();
    }
    restoreStandaloneEditorWindows();
    m_delegate.replayPendingMarkdownFiles();
    if (m_store)
        m_store->recordLaunchIfNeeded();
}

void CindralApp::registerGlobalShortcuts()
{
    if (!m_store || !m_hotKeys)
        return;
    m_registeredShortcutRevision = m_store->editorPreferences().globalShortcutRevision;
    const GlobalHotKeyCenter::RegistrationStates states = m_hotKeys->registerShortcuts(m_store->editorPreferences().globalShortcuts);
    if (m_delegate.shortcutRegistrationHandler)
        m_delegate.shortcutRegistrationHandler(states);
}

StoreURLOperations CindralApp::storeURLOperations()
{
    StoreURLOperations operations;
    CaptureStore* store = m_store.get();
    operations.shownNoteVaultFolder = [store] { return store->shownNoteVaultFolder(); };
    operations.openWikiLink = [store](const QString& target) { store->openWikiLink(target); };
    operations.createNoteFromLink = [store](const QString& title, const QString& content) {
        store->createNoteFromLink(title, content);
    };
    return operations;
}

void CindralApp::installStoreHooks()
{
    CaptureStore* store = m_store.get();
    // A vault added from outside the window (folder guard, launch) shows it.
    store->vaultSessionStore().setRevealMainWindowHandler([this] { m_delegate.showMainWindow(); });
    if (!m_delegate.recordCleanShutdownForRecovery)
        m_delegate.recordCleanShutdownForRecovery = [store] { store->recordCleanShutdownForRecovery(); };
    if (!openInMainEditor) {
        openInMainEditor = [this, store](const QUrl& file) {
            store->openMarkdownNote(file.toLocalFile());
            m_delegate.showMainWindow();
        };
    }
    if (!m_delegate.flushActiveEditorBeforeQuit) {
        m_delegate.flushActiveEditorBeforeQuit = [](std::chrono::milliseconds timeout, AppDelegate::Callback then) {
            TarvelEditorTableFlushCenter::flushActiveEditor(double(timeout.count()) / 1000.0, std::move(then));
        };
    }
    if (!quitGuardHooks.hasUnsavedMarkdownTabs)
        quitGuardHooks.hasUnsavedMarkdownTabs = [store] { return store->hasUnsavedSelectedNoteChanges(); };
    if (!quitGuardHooks.runAfterResolvingUnsavedTabs) {
        // The one open note is saved; when it cannot be, the quit waits and
        // its text stays in the recovery journal.
        quitGuardHooks.runAfterResolvingUnsavedTabs = [store](std::function<void()> terminate) {
            store->saveSelectedMarkdownFile();
            if (store->hasUnsavedSelectedNoteChanges())
                return false;
            terminate();
            return true;
        };
    }
    if (!store->externalChangePrompt) {
        store->externalChangePrompt = [this](const QString& fileName) {
            QMessageBox box(QMessageBox::Warning, QStringLiteral("Tarvel"),
                            QStringLiteral("\u201C") + fileName + QStringLiteral("\u201D was changed by another app."),
                            QMessageBox::NoButton, m_mainWindow.data());
            box.setInformativeText(QStringLiteral(
                "This note changed on disk since you opened it. Saving now would overwrite those outside changes. Save "
                "a copy to keep both, reload to discard your edits, or overwrite to keep yours."));
            QPushButton* copy = box.addButton(QStringLiteral("Save a Copy"), QMessageBox::AcceptRole);
            QPushButton* reload = box.addButton(QStringLiteral("Reload Theirs"), QMessageBox::DestructiveRole);
            QPushButton* overwrite = box.addButton(QStringLiteral("Overwrite"), QMessageBox::ApplyRole);
            QPushButton* cancel = box.addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
            box.setEscapeButton(cancel);
            box.exec();
            if (box.clickedButton() == copy)
                return CaptureStore::ExternalChangeChoice::saveBoth;
            if (box.clickedButton() == reload)
                return CaptureStore::ExternalChangeChoice::useDisk;
            if (box.clickedButton() == overwrite)
                return CaptureStore::ExternalChangeChoice::keepMine;
            return CaptureStore::ExternalChangeChoice::cancel;
        };
    }
}

StandaloneEditorWindow* CindralApp::openEditorWindow(const std::optional<EditorWindowRequest>& request)
{
    if (request) {
        if (StandaloneEditorWindow* open = editorWindow(request->filePath)) {
            open->show();
            open->raise();
            open->activateWindow();
            return open;
        }
    }
    auto* window = new StandaloneEditorWindow(request);
    if (request)
        m_editorWindows.insert(request->filePath, window);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

StandaloneEditorWindow* CindralApp::editorWindow(const QString& filePath) const
{
    return m_editorWindows.value(filePath).data();
}

void CindralApp::restoreStandaloneEditorWindows()
{
    if (m_didRestoreEditorWindows)
        return;
    m_didRestoreEditorWindows = true;
    // The tab sessions keep their snapshots in the standard defaults.
    QSettings standard;
    const QString key = QStringLiteral("tarvel.standalone.restorableSessions");
    const QVariant saved = standard.value(key);
    const QByteArray json = saved.typeId() == QMetaType::QByteArray ? saved.toByteArray() : saved.toString().toUtf8();
    const auto snapshots = StandaloneEditorSessionSnapshot::listFromJson(json);
    if (snapshots.isEmpty())
        return;
    const auto outcome = StandaloneEditorWindows::planRestore(
        snapshots, [](const QString& path) { return QFileInfo::exists(path); });
    if (!outcome.removedSnapshotIDs.isEmpty()) {
        QJsonArray kept;
        for (const QJsonValue& value : QJsonDocument::fromJson(json).array()) {
            if (!outcome.removedSnapshotIDs.contains(value.toObject().value(QStringLiteral("id")).toString()))
                kept.append(value);
        }
        standard.setValue(key, QString::fromUtf8(QJsonDocument(kept).toJson(QJsonDocument::Compact)));
    }
    for (const StandaloneEditorRestorePlan& plan : outcome.plans) {
        StandaloneEditorWindowRegistry::enqueueRestorePlan(plan);
        openEditorWindow(EditorWindowRequest::forFile(plan.seedFilePath));
    }
}

void CindralApp::showSettings()
{
    if (!m_settingsWindow)
        m_settingsWindow = new TarvelSettingsWindow;
    m_settingsWindow->show();
    m_settingsWindow->raise();
    m_settingsWindow->activateWindow();
}
