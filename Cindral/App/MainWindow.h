#pragma once

#include "App/TarvelMenuCommands.h"

#include <QMainWindow>
#include <QUrl>

#include <functional>

class AppDelegate;
class CaptureStore;
class ContentView;

// The main window (scene "main", window identifier "TarvelMainWindow").
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* sceneIdentifier = "main";

    // With a store the window shows its content (onboarding or the notes
    // shell) and follows the store's status line and selected note.
    explicit MainWindow(AppDelegate* delegate = nullptr, CaptureStore* store = nullptr, QWidget* parent = nullptr);

    // Nothing without a store.
    ContentView* contentView() const { return m_content; }
    // A URL handed to the window (dropped on it): a file goes to the
    // delegate's Markdown-file opening, anything else to `routeURL`.
    void handleURL(const QUrl& url);
    std::function<void(const QUrl&)> routeURL;

    // Read by the Window and Help menus; installed before the window is built.
    static inline TarvelMenuHooks menuHooks;

    QMenu* windowMenu() const { return m_windowMenu; }
    QMenu* helpMenu() const { return m_helpMenu; }

    // The status line shown along the window's bottom edge.
    void showStatus(const QString& message);

private:
    void buildMenus(AppDelegate* delegate);
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

    AppDelegate* m_delegate = nullptr;
    CaptureStore* m_store = nullptr;
    ContentView* m_content = nullptr;
    QMenu* m_windowMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
};
