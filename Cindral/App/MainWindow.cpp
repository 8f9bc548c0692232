#include "App/MainWindow.h"

#include "App/AppDelegate.h"
#include "App/TarvelMenuCommands.h"

#include <QAction>
#include <QMenuBar>
#include <QStatusBar>

MainWindow::MainWindow(AppDelegate* delegate, QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("TarvelMainWindow"));
    setWindowTitle(QStringLiteral("Tarvel"));
    resize(1100, 720);
    statusBar();
    buildMenus(delegate);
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
