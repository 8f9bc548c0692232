#include "Views/Editor/TarvelMainThreadStallMonitor.h"

#include <QGuiApplication>
#include <QLoggingCategory>
#include <QTimer>

Q_DECLARE_LOGGING_CATEGORY(lcEditorRenderRecovery)

TarvelMainThreadStallMonitor& TarvelMainThreadStallMonitor::shared()
{
    static auto* monitor = new TarvelMainThreadStallMonitor;
    return *monitor;
}

TarvelMainThreadStallMonitor::TarvelMainThreadStallMonitor()
{
    m_clock.start();
}

double TarvelMainThreadStallMonitor::uptime() const
{
    return static_cast<double>(m_clock.nsecsElapsed()) / 1e9;
}

void TarvelMainThreadStallMonitor::addClient()
{
    ++m_clients;
    if (m_clients != 1)
        return;
    observeActivation();
    if (QGuiApplication::applicationState() == Qt::ApplicationActive)
        startHeartbeat();
}

void TarvelMainThreadStallMonitor::removeClient()
{
    m_clients = std::max(0, m_clients - 1);
    if (m_clients == 0)
        stopHeartbeat();
}

void TarvelMainThreadStallMonitor::observeActivation()
{
    auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    if (m_observing || !app)
        return;
    m_observing = true;
    connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state == Qt::ApplicationActive)
            startHeartbeat();
        else
            stopHeartbeat();
    });
}

void TarvelMainThreadStallMonitor::startHeartbeat()
{
    if (m_timer || m_clients <= 0)
        return;
    m_lastTick = uptime();
    m_timer = new QTimer(this);
    m_timer->setInterval(static_cast<int>(interval * 1000));
    connect(m_timer, &QTimer::timeout, this, [this] { heartbeat(uptime()); });
    m_timer->start();
}

void TarvelMainThreadStallMonitor::stopHeartbeat()
{
    delete m_timer;
    m_timer = nullptr;
    m_lastTick.reset();
}

std::optional<double> TarvelMainThreadStallMonitor::heartbeat(double now)
{
    if (!m_lastTick) {
        m_lastTick = now;
        return std::nullopt;
    }
    const double stall = (now - *m_lastTick) - interval;
    m_lastTick = now;
    if (stall < threshold)
        return std::nullopt;
    qCInfo(lcEditorRenderRecovery) << "mainThreadStall durationMs=" << static_cast<qint64>(stall * 1000);
    emit stallDetected(stall);
    return stall;
}
