#pragma once

#include "VaultIndex/IndexBuildComponent.h"
#include "VaultIndex/IndexBuildProgressThrottle.h"

#include <QMutex>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

// One step of a background index build, as the progress display sees it.
struct IndexBuildEvent {
    enum class Phase { began, progressed, finished };
    QString vaultID;
    cindral::IndexBuildComponent component = cindral::IndexBuildComponent::vaultIndex;
    std::int64_t generation = 0;
    std::int64_t sequence = 0;
    Phase phase = Phase::began;
    std::int64_t done = 0;
    std::int64_t total = 0;
    bool operator==(const IndexBuildEvent&) const = default;
};

// Receives build events from any thread.
class IndexBuildProgressSink {
public:
    virtual ~IndexBuildProgressSink() = default;
    virtual void deliver(const IndexBuildEvent& event) = 0;
};

// Hands every event to the main thread, to the one listener the progress
// display installs (none: the event is dropped).
class MainActorIndexBuildProgressSink : public IndexBuildProgressSink {
public:
    using Listener = std::function<void(const IndexBuildEvent&)>;
    static void setListener(Listener listener);
    void deliver(const IndexBuildEvent& event) override;
};

// The events of one build: began once, progress while running (thinned out by
// a throttle unless the total changes), finished once.
class IndexBuildProgressReporter {
public:
    using Clock = std::function<double()>;

    IndexBuildProgressReporter(QString vaultID, cindral::IndexBuildComponent component,
                               std::shared_ptr<IndexBuildProgressSink> sink, Clock clock, double minimumInterval);

    // The next value of the process-wide build counter, from 1.
    static std::int64_t nextGeneration();
    // Seconds since boot.
    static double systemUptime();

    std::int64_t generation() const { return m_generation; }
    void begin(std::int64_t total);
    void progress(std::int64_t done, std::int64_t total);
    void finish();

private:
    void emitEvent(IndexBuildEvent::Phase phase, std::int64_t done, std::int64_t total);

    QString m_vaultID;
    cindral::IndexBuildComponent m_component;
    std::int64_t m_generation;
    std::shared_ptr<IndexBuildProgressSink> m_sink;
    Clock m_clock;
    QMutex m_lock;
    cindral::IndexBuildProgressThrottle m_throttle;
    std::int64_t m_sequence = 0;
    std::int64_t m_lastDone = -1;
    std::int64_t m_lastTotal = -1;
    bool m_didBegin = false;
    bool m_didFinish = false;
};
