#pragma once

#include <QObject>

#include <functional>

// Listens to everything that can change the effective appearance: the
// policy's window passes and key-window changes only refresh (fire); desktop
// scheme, palette and contrast changes refresh and repaint the windows
// (nativeColorsChanged).
class AppearanceNotificationForwarder : public QObject {
    Q_OBJECT
public:
    explicit AppearanceNotificationForwarder(std::function<void()> handler, QObject* parent = nullptr);

public slots:
    void fire();
    void nativeColorsChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void()> m_handler;
};
