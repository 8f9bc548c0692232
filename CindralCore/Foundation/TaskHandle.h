#pragma once

#include <functional>
#include <memory>

namespace cindral {

// A handle on a piece of background work that the owner may cancel. Copies
// share one task; two handles are equal when they refer to the same task, so
// storing the running task again is no change while a new task is one.
class TaskHandle {
public:
    // A task whose cancellation runs `onCancel` once (nothing when empty).
    static TaskHandle make(std::function<void()> onCancel = {});

    // Asks the work to stop; later calls do nothing.
    void cancel() const;
    bool isCancelled() const;
    // A predicate the work asks at its checkpoints; it keeps the task alive.
    std::function<bool()> cancellationCheck() const;

    bool operator==(const TaskHandle& other) const { return m_state == other.m_state; }

private:
    struct State;
    std::shared_ptr<State> m_state;
};

} // namespace cindral
