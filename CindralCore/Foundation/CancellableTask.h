#pragma once

#include <atomic>
#include <memory>

namespace cindral {

// A handle on a piece of background work that can be asked to stop. Copies
// share one flag; the work polls `isCancelled()` at its own safe points.
// Two handles are equal when they are the same task.
class CancellableTask {
public:
    CancellableTask()
        : m_cancelled(std::make_shared<std::atomic_bool>(false))
    {
    }

    void cancel() const { m_cancelled->store(true); }
    bool isCancelled() const { return m_cancelled->load(); }

    bool operator==(const CancellableTask& other) const { return m_cancelled == other.m_cancelled; }

private:
    std::shared_ptr<std::atomic_bool> m_cancelled;
};

} // namespace cindral
