#pragma once

#include <QMainWindow>

// The main window (scene identifier "main").
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};
