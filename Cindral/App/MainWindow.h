#pragma once

#include "App/TarvelMenuCommands.h"

#include <QMainWindow>

class AppDelegate;

// The main window (scene "main", window identifier "TarvelMainWindow").
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* sceneIdentifier = "main";

    explicit MainWindow(AppDelegate* delegate = nullptr, QWidget* parent = nullptr);

    // Read by the Window and Help menus; installed before the window is built.
    static inline TarvelMenuHooks menuHooks;

    QMenu* windowMenu() const { return m_windowMenu; }
    QMenu* helpMenu() const { return m_helpMenu; }

    // The status line shown along the window's bottom edge.
    void showStatus(const QString& message);

private:
    void buildMenus(AppDelegate* delegate);

    QMenu* m_windowMenu = nullptr;
    QMenu* m_helpMenu = nullptr;
};
