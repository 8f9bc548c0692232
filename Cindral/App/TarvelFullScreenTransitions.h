#pragma once

#include <QObject>
#include <QPointer>
#include <QHash>
#include <QWidget>

// Turns a top-level window's full-screen changes into the transition events
// the main window registry follows. The window system takes a moment to lay a
// window out in its new state, so a change of the full-screen state begins a
// transition and the next resize of the window (or, without one, the settle
// time-out) ends it as entered or left. A change back before that ends the
// transition as failed. Main thread only.
class TarvelFullScreenTransitions : public QObject {
    Q_OBJECT
public:
    // Watches every top-level window; installed once, on first use.
    static TarvelFullScreenTransitions& install();

    // Enters or leaves full screen; the transition is tracked like any other.
    static void toggleFullScreen(QWidget* window);
    static void setFullScreen(QWidget* window, bool fullScreen);

    // How long a transition waits for the window to be laid out.
    int settleTimeoutMs = 1000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TarvelFullScreenTransitions();

    struct Pending {
        QPointer<QWidget> window;
        bool entering = false;
        quint64 token = 0;
    };
    void begin(QWidget* window, bool entering);
    void end(QWidget* window, quint64 token);

    QHash<QWidget*, Pending> m_pending;
    quint64 m_nextToken = 0;
};
