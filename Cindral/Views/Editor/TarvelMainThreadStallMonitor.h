#pragma once

#include <QElapsedTimer>
#include <QObject>

#include <optional>

class QTimer;

// One heartbeat a second on the main thread while the application is active
// and some editor watches; a beat that comes 2 s or more late reports a
// stall of that lateness.
class TarvelMainThreadStallMonitor : public QObject {
    Q_OBJECT
public:
    static TarvelMainThreadStallMonitor& shared();

    static constexpr double interval = 1.0;
    static constexpr double threshold = 2.0;

    void addClient();
    void removeClient();
    int clients() const { return m_clients; }
    bool isBeating() const { return m_timer != nullptr; }

    // One heartbeat at `now` (seconds); answers the stall it reports.
    std::optional<double> heartbeat(double now);

signals:
    void stallDetected(double duration);

private:
    TarvelMainThreadStallMonitor();
    void observeActivation();
    void startHeartbeat();
    void stopHeartbeat();
    double uptime() const;

    QElapsedTimer m_clock;
    std::optional<double> m_lastTick;
    QTimer* m_timer = nullptr;
    int m_clients = 0;
    bool m_observing = false;
};
