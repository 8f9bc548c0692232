#include "App/TarvelMainWindowDelegateProxy.h"

#include "App/TarvelFullScreenTransitions.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

TarvelMainWindowDelegateProxy::TarvelMainWindowDelegateProxy(QWidget* window, FailureHandler failureHandler,
                                                             bool hidesAfterFullScreenExit)
    : QObject(window)
    , m_window(window)
    , m_failureHandler(std::move(failureHandler))
    , m_hidesAfterFullScreenExit(hidesAfterFullScreenExit)
{
    if (window)
        window->installEventFilter(this);
    // Quitting asks every window to close; the main window must not refuse.
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
}

TarvelMainWindowDelegateProxy::~TarvelMainWindowDelegateProxy()
{
    detach();
}

void TarvelMainWindowDelegateProxy::detach()
{
    if (m_window)
        m_window->removeEventFilter(this);
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

bool TarvelMainWindowDelegateProxy::windowShouldClose()
{
    QWidget* window = m_window.data();
    if (!window)
        return false;
    if (TarvelMainWindowRegistry::isFullScreen(window)) {
        m_hidesAfterFullScreenExit = true;
        TarvelFullScreenTransitions::toggleFullScreen(window);
    } else {
        window->hide();
    }
    return false;
}

void TarvelMainWindowDelegateProxy::windowDidExitFullScreen()
{
    if (!m_hidesAfterFullScreenExit)
        return;
    m_hidesAfterFullScreenExit = false;
    if (m_window)
        m_window->hide();
}

void TarvelMainWindowDelegateProxy::windowDidFailToEnterFullScreen()
{
    if (m_failureHandler)
        m_failureHandler(m_window.data(), TarvelFullScreenTransitionFailure::enter);
}

void TarvelMainWindowDelegateProxy::windowDidFailToExitFullScreen()
{
    m_hidesAfterFullScreenExit = false;
    if (m_failureHandler)
        m_failureHandler(m_window.data(), TarvelFullScreenTransitionFailure::exit);
}

bool TarvelMainWindowDelegateProxy::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
        // Closing the windows is part of handling this event; a quit that
        // another window refuses leaves the flag to the next turn.
        m_applicationQuitting = true;
        QTimer::singleShot(0, this, [this] { m_applicationQuitting = false; });
        return false;
    }
    if (watched == m_window.data() && event->type() == QEvent::Close && !m_applicationQuitting) {
        // Ignored rather than accepted: the window stays alive.
        event->ignore();
        windowShouldClose();
        return true;
    }
    return QObject::eventFilter(watched, event);
}
