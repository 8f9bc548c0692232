#include "App/MainWindow.h"

#include "App/AboutPanel.h"
#include "App/AppDelegate.h"
#include "App/EditorMenuCommands.h"
#include "App/FileMenuStoreHooks.h"
#include "App/TarvelHelpLinks.h"
#include "App/TarvelMenuCommands.h"
#include "App/ViewMenuCommands.h"
#include "Stores/CaptureStore.h"
#include "Stores/VaultSessionStore.h"
#include "Views/Main/ContentView.h"
#include "Views/Main/MainWindowIdentity.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWebEnginePage>
#include <QWebEngineView>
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

namespace {

// A standard editing command for the focused text field or web page.
void addEditCommand(QMenu* menu, const QString& title, QKeySequence::StandardKey key, QWebEnginePage::WebAction webAction,
                    const char* slot)
{
    QAction* action = menu->addAction(title);
    action->setShortcut(key);
    QObject::connect(action, &QAction::triggered, menu, [webAction, slot] {
        QWidget* focus = QApplication::focusWidget();
        for (QWidget* widget = focus; widget; widget = widget->parentWidget()) {
            if (auto* view = qobject_cast<QWebEngineView*>(widget)) {
                view->page()->triggerAction(webAction);
                return;
            }
        }
        // Text fields and text views all have these slots.
        if (qobject_cast<QLineEdit*>(focus) || qobject_cast<QTextEdit*>(focus) || qobject_cast<QPlainTextEdit*>(focus))
            QMetaObject::invokeMethod(focus, slot);
    });
}

} // namespace

void MainWindow::buildMenus(AppDelegate* delegate)
{
    QMenu* file = menuBar()->addMenu(tr("&File"));
    file->setObjectName(QStringLiteral("fileMenu"));
    CaptureStore* store = m_store;
    FileNoteCommandHooks notes = FileMenuStoreHooks::fileNoteCommands(store);
    if (store) {
        notes.saveSelectedNote = [store] { store->saveSelectedMarkdownFile(false, std::nullopt); };
        notes.presentAddVaultPanel = [store] { store->vaultSessionStore().presentAddVaultPanel(); };
    }
    FileNoteCommands::installFileNoteCommands(file, notes);
    file->addSeparator();
    FilePrintCommands::installFilePrintCommands(file, FileMenuStoreHooks::filePrintCommands(store, delegate, this));
    file->addSeparator();
    QAction* settings = file->addAction(QStringLiteral("Settings..."));
    settings->setObjectName(QStringLiteral("openTarvelSettingsFromAppMenu"));
    settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
    settings->setMenuRole(QAction::PreferencesRole);
    file->addSeparator();
    QAction* quit = file->addAction(tr("Quit Tarvel"));
    quit->setObjectName(QStringLiteral("quitTarvel"));
    quit->setShortcut(QKeySequence::Quit);
    quit->setMenuRole(QAction::QuitRole);

    EditorMenuCommands::Context editor;
    editor.store = store;
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    edit->setObjectName(QStringLiteral("editMenu"));
    EditorMenuCommands::installUndoRedoCommands(edit, editor);
    edit->addSeparator();
    addEditCommand(edit, tr("Cut"), QKeySequence::Cut, QWebEnginePage::Cut, "cut");
    addEditCommand(edit, tr("Copy"), QKeySequence::Copy, QWebEnginePage::Copy, "copy");
    addEditCommand(edit, tr("Paste"), QKeySequence::Paste, QWebEnginePage::Paste, "paste");
    addEditCommand(edit, tr("Select All"), QKeySequence::SelectAll, QWebEnginePage::SelectAll, "selectAll");
    edit->addSeparator();
    EditTextCommands::installEditTextCommands(edit, FileMenuStoreHooks::editTextCommands(store));

    QMenu* view = menuBar()->addMenu(tr("&View"));
    view->setObjectName(QStringLiteral("viewMenu"));
    EditorMenuCommands::installEditorViewCommands(view, editor);
    ViewMenuCommands::Context viewContext;
    viewContext.store = store;
    viewContext.showMainWindow = [] {
        if (AppDelegate* shared = AppDelegate::shared())
            shared->showMainWindow();
    };
    if (store)
        viewContext.refreshVaultFileTrees = [store] { store->refreshVaultFileTrees(); };
    ViewMenuCommands::install(view, viewContext);
    EditorMenuCommands::installFormatMenu(menuBar(), editor);

    if (!menuHooks.openUserGuide)
        menuHooks.openUserGuide = [this] { TarvelHelpLinks::openUserGuide(this); };
    if (!menuHooks.openCommunityPage)
        menuHooks.openCommunityPage = [] { QDesktopServices::openUrl(TarvelHelpLinks::communityURL()); };
    m_windowMenu = menuBar()->addMenu(tr("&Window"));
    m_windowMenu->setObjectName(QStringLiteral("windowMenu"));
    m_helpMenu = menuBar()->addMenu(tr("&Help"));
    m_helpMenu->setObjectName(QStringLiteral("helpMenu"));
    TarvelMenuCommands::addWindowCommands(m_windowMenu, delegate, menuHooks);
    TarvelMenuCommands::addHelpCommands(m_helpMenu, delegate, menuHooks);
    m_helpMenu->addSeparator();
    QAction* about = m_helpMenu->addAction(tr("About Tarvel"));
    about->setMenuRole(QAction::AboutRole);
    connect(about, &QAction::triggered, this, [this] { AboutPanel::presentAboutPanel(this); });

    if (!delegate)
        return;
    connect(settings, &QAction::triggered, delegate, &AppDelegate::settingsRequested);
    connect(quit, &QAction::triggered, delegate, &AppDelegate::requestQuit);
}
