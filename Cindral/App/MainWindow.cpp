#include "App/MainWindow.h"

#include "App/AppDelegate.h"
#include "App/TarvelMenuCommands.h"
#include "Stores/CaptureStore.h"
#include "Views/Main/ContentView.h"
#include "Views/Main/MainWindowIdentity.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMenuBar>
#include <QMimeData>
#include <QStatusBar>

MainWindow::MainWindow(AppDelegate* delegate, CaptureStore* store, QWidget* parent)
    : QMainWindow(parent)
    , m_delegate(delegate)
    , m_store(store)
{
    setObjectName(QStringLiteral("TarvelMainWindow"));
    setWindowTitle(QStringLiteral("Tarvel"));
    resize(1100, 720);
    statusBar();
    buildMenus(delegate);
    if (!store)
        return;
    m_content = new ContentView(*store, this);
    setCentralWidget(m_content);
    setAcceptDrops(true);
    connect(store, &CaptureStore::statusChanged, this, [this] { showStatus(m_store->status().displayText()); });
    MainWindowIdentity::installBridge(this, *store);
}

void MainWindow::handleURL(const QUrl& url)
{
    if (url.isLocalFile()) {
        if (m_delegate)
            m_delegate->openMarkdownFiles({url});
        return;
    }
    if (routeURL)
        routeURL(url);
}

void MainWindow::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent* event)
{
    const QList<QUrl> urls = event->mimeData()->urls();
    for (const QUrl& url : urls)
        handleURL(url);
    event->acceptProposedAction();
}

void MainWindow::showStatus(const QString& message)
{
    statusBar()->showMessage(message);
}

void MainWindow::buildMenus(AppDelegate* delegate)
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    QAction* settings = file->addAction(QStringLiteral("Settings..."));
    settings->setObjectName(QStringLiteral("openTarvelSettingsFromAppMenu"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    settings->setMenuRole(QAction::PreferencesRole);
    file->addSeparator();
    QAction* quit = file->addAction(tr("Quit Tarvel"));
    quit->setObjectName(QStringLiteral("quitTarvel"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);

    m_windowMenu = menuBar()->addMenu(tr("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("windowMenu"));
    m_helpMenu = menuBar()->addMenu(tr("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    TarvelMenuCommands::addWindowCommands(m_windowMenu, delegate, menuHooks);
    TarvelMenuCommands::addHelpCommands(m_helpMenu, delegate, menuHooks);

    if (!delegate)
        return;
    connect(settings, &QAction::triggered, delegate, &AppDelegate::settingsRequested);
    connect(quit, &QAction::triggered, delegate, &AppDelegate::requestQuit);
}
