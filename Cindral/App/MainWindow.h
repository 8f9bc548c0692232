#pragma once

#include <QMainWindow>

class AppDelegate;

// The main window (scene "main", window identifier "TarvelMainWindow").
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* sceneIdentifier = "main";

    explicit MainWindow(AppDelegate* delegate = nullptr, QWidget* parent = nullptr);

    // The status line shown along the window's bottom edge.
    void showStatus(const QString& message);

private:
    void buildMenus(AppDelegate* delegate);
};
