#include "App/MainWindow.h"

#include "App/AppDelegate.h"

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

    QMenu* window = menuBar()->addMenu(tr("&Window"));
    QAction* showMain = window->addAction(tr("Tarvel"));
    showMain->setObjectName(QStringLiteral("showMainWindow"));
    showMain->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));

    if (!delegate)
        return;
    connect(settings, &QAction::triggered, delegate, &AppDelegate::settingsRequested);
    connect(quit, &QAction::triggered, delegate, &AppDelegate::requestQuit);
    connect(showMain, &QAction::triggered, delegate, &AppDelegate::showMainWindow);
}
