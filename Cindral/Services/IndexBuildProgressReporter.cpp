#include "Services/IndexBuildProgressReporter.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QMutexLocker>

#include <algorithm>
#include <atomic>
#include <ctime>

namespace {

QMutex listenerLock;
MainActorIndexBuildProgressSink::Listener& listener()
{
    static MainActorIndexBuildProgressSink::Listener value;
    return value;
}

} // namespace

void MainActorIndexBuildProgressSink::setListener(Listener newListener)
{
    QMutexLocker locker(&listenerLock);
    listener() = std::move(newListener);
}

void MainActorIndexBuildProgressSink::deliver(const IndexBuildEvent& event)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return;
    QMetaObject::invokeMethod(
        app,
        [event] {
            Listener current;
            {
                QMutexLocker locker(&listenerLock);
                current = listener();
            }
            if (current)
                current(event);
        },
        Qt::QueuedConnection);
}

IndexBuildProgressReporter::IndexBuildProgressReporter(QString vaultID, cindral::IndexBuildComponent component,
                                                       std::shared_ptr<IndexBuildProgressSink> sink, Clock clock,
                                                       double minimumInterval)
    : m_vaultID(std::move(vaultID))
    , m_component(component)
    , m_generation(nextGeneration())
    , m_sink(std::move(sink))
    , m_clock(clock ? std::move(clock) : Clock(&IndexBuildProgressReporter::systemUptime))
    , m_throttle(minimumInterval)
{
}

std::int64_t IndexBuildProgressReporter::nextGeneration()
{
    static std::atomic<std::int64_t> counter{0};
    return ++counter;
}

double IndexBuildProgressReporter::systemUptime()
{
    timespec now {};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void IndexBuildProgressReporter::emitEvent(IndexBuildEvent::Phase phase, std::int64_t done, std::int64_t total)
{
    ++m_sequence;
    if (m_sink)
        m_sink->deliver(IndexBuildEvent{m_vaultID, m_component, m_generation, m_sequence, phase, done, total});
}

void IndexBuildProgressReporter::begin(std::int64_t total)
{
    QMutexLocker locker(&m_lock);
    if (m_didBegin || m_didFinish)
        return;
    m_didBegin = true;
    m_throttle.shouldEmit(m_clock(), true);
    m_lastDone = 0;
    m_lastTotal = total;
    emitEvent(IndexBuildEvent::Phase::began, 0, total);
}

void IndexBuildProgressReporter::progress(std::int64_t done, std::int64_t total)
{
    QMutexLocker locker(&m_lock);
    if (!m_didBegin || m_didFinish || (done == m_lastDone && total == m_lastTotal))
        return;
    const bool totalChanged = total != m_lastTotal;
    m_lastDone = done;
    m_lastTotal = total;
    const double now = m_clock();
    // A changed total always passes (and restarts the interval).
    if (!m_throttle.shouldEmit(now, totalChanged))
        return;
    emitEvent(IndexBuildEvent::Phase::progressed, done, total);
}

void IndexBuildProgressReporter::finish()
{
    QMutexLocker locker(&m_lock);
    if (!m_didBegin || m_didFinish)
        return;
    m_didFinish = true;
    emitEvent(IndexBuildEvent::Phase::finished, std::max<std::int64_t>(m_lastDone, 0),
              std::max<std::int64_t>(m_lastTotal, 0));
}
