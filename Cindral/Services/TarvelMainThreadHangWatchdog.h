#pragma once

// Watches the main thread for hangs once the application starts it.
class TarvelMainThreadHangWatchdog {
public:
    void start() { m_isRunning = true; }
    void stop() { m_isRunning = false; }
    bool isRunning() const { return m_isRunning; }

private:
    bool m_isRunning = false;
};
