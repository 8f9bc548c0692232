#pragma once

#include <QWidget>

// The settings window; its panes are added by the settings views.
class TarvelSettingsWindow : public QWidget {
    Q_OBJECT
public:
    static constexpr int defaultWidth = 760;
    static constexpr int defaultHeight = 560;

    explicit TarvelSettingsWindow(QWidget* parent = nullptr);
};
