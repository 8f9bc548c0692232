#pragma once

#include "App/TarvelMainWindowRegistry.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

// Sits in front of the main window's own event handling: a request to close
// the window hides it instead (leaving full screen first), and failed
// full-screen transitions are handed to the failure handler. Every other event
// goes on to the window unchanged, and so does the close that quitting the
// application asks for.
class TarvelMainWindowDelegateProxy : public QObject {
    Q_OBJECT
public:
    using FailureHandler = std::function<void(QWidget* window, TarvelFullScreenTransitionFailure failure)>;

    TarvelMainWindowDelegateProxy(QWidget* window, FailureHandler failureHandler, bool hidesAfterFullScreenExit);
    ~TarvelMainWindowDelegateProxy() override;

    QWidget* window() const { return m_window.data(); }
    bool hidesAfterFullScreenExit() const { return m_hidesAfterFullScreenExit; }
    // Stops intercepting (the window is being retired and really closes).
    void detach();

    // The window asks to close: never allowed. A full-screen window leaves
    // full screen and is hidden once out; any other is hidden at once.
    bool windowShouldClose();
    void windowDidExitFullScreen();
    void windowDidFailToEnterFullScreen();
    void windowDidFailToExitFullScreen();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    FailureHandler m_failureHandler;
    bool m_hidesAfterFullScreenExit = false;
    bool m_applicationQuitting = false;
};
