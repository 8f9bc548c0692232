#include "App/TarvelFullScreenTransitions.h"

#include "App/TarvelMainWindowDelegateProxy.h"
#include "App/TarvelMainWindowRegistry.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindowStateChangeEvent>

TarvelFullScreenTransitions::TarvelFullScreenTransitions() = default;

TarvelFullScreenTransitions& TarvelFullScreenTransitions::install()
{
    // Never deleted: it watches for the whole life of the application.
    static TarvelFullScreenTransitions* observer = [] {
        auto* created = new TarvelFullScreenTransitions;
        if (qApp)
            qApp->installEventFilter(created);
        return created;
    }();
    return *observer;
}

void TarvelFullScreenTransitions::toggleFullScreen(QWidget* window)
{
    if (window)
        setFullScreen(window, !TarvelMainWindowRegistry::isFullScreen(window));
}

void TarvelFullScreenTransitions::setFullScreen(QWidget* window, bool fullScreen)
{
    if (!window)
        return;
    install();
    const Qt::WindowStates state = window->windowState();
    if (fullScreen)
        window->setWindowState((state & ~Qt::WindowMinimized) | Qt::WindowFullScreen);
    else
        window->setWindowState(state & ~Qt::WindowFullScreen);
}

bool TarvelFullScreenTransitions::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowStateChange) {
        auto* window = qobject_cast<QWidget*>(watched);
        if (window && window->isWindow()) {
            const bool was = static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowFullScreen;
            const bool is = window->windowState() & Qt::WindowFullScreen;
            const auto pending = m_pending.constFind(window);
            if (pending != m_pending.constEnd() && pending->entering != is)
                end(window, pending->token); // reversed before it was laid out: failed
            else if (was != is)
                begin(window, is);
        }
    } else if (type == QEvent::Resize && !m_pending.isEmpty()) {
        auto* window = static_cast<QWidget*>(nullptr);
        for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it) {
            if (it.key() == watched) {
                window = it.value().window.data();
                break;
            }
        }
        if (window) {
            // Ended on the next turn, once the window's own resize handling has run.
            const quint64 token = m_pending.value(window).token;
            QPointer<QWidget> guard(window);
            QTimer::singleShot(0, this, [this, guard, token] {
                if (guard)
                    end(guard.data(), token);
            });
        }
    }
    return QObject::eventFilter(watched, event);
}

void TarvelFullScreenTransitions::begin(QWidget* window, bool entering)
{
    const quint64 token = ++m_nextToken;
    m_pending.insert(window, Pending{window, entering, token});
    TarvelMainWindowRegistry::shared().fullScreenTransitionWillBegin(window);
    QPointer<QWidget> guard(window);
    QTimer::singleShot(settleTimeoutMs, this, [this, guard, token] {
        if (guard)
            end(guard.data(), token);
    });
}

void TarvelFullScreenTransitions::end(QWidget* window, quint64 token)
{
    const auto found = m_pending.constFind(window);
    if (found == m_pending.constEnd() || found->token != token)
        return;
    const bool entering = found->entering;
    m_pending.erase(found);

    TarvelMainWindowRegistry& registry = TarvelMainWindowRegistry::shared();
    TarvelMainWindowDelegateProxy* proxy = registry.closeInterceptionProxy();
    if (proxy && proxy->window() != window)
        proxy = nullptr;
    if (TarvelMainWindowRegistry::isFullScreen(window) == entering) {
        if (entering) {
            registry.fullScreenTransitionDidEnter(window);
        } else {
            if (proxy)
                proxy->windowDidExitFullScreen();
            registry.fullScreenExitDidEnd(window);
        }
        return;
    }
    // The state went back before the window was laid out in it.
    if (proxy) {
        if (entering)
            proxy->windowDidFailToEnterFullScreen();
        else
            proxy->windowDidFailToExitFullScreen();
        return;
    }
    registry.fullScreenTransitionDidFail(window, entering ? TarvelFullScreenTransitionFailure::enter
                                                          : TarvelFullScreenTransitionFailure::exit);
}
