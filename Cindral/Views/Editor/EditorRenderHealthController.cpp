#include "Views/Editor/EditorRenderHealthController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

double EditorRenderHealthController::defaultNow()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer timer;
        timer.start();
        return timer;
    }();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9;
}

void EditorRenderHealthController::defaultScheduler(double delaySeconds, std::function<void()> action)
{
    QTimer::singleShot(static_cast<int>(std::max(0.0, delaySeconds) * 1000), QCoreApplication::instance(),
                       std::move(action));
}
