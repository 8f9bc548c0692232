#include "Foundation/TaskHandle.h"

#include <atomic>
#include <mutex>

namespace cindral {

struct TaskHandle::State {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::function<void()> onCancel;
};

TaskHandle TaskHandle::make(std::function<void()> onCancel)
{
    TaskHandle handle;
    handle.m_state = std::make_shared<State>();
    handle.m_state->onCancel = std::move(onCancel);
    return handle;
}

void TaskHandle::cancel() const
{
    if (!m_state || m_state->cancelled.exchange(true))
        return;
    std::function<void()> onCancel;
    {
        std::lock_guard lock(m_state->mutex);
        onCancel = std::move(m_state->onCancel);
    }
    if (onCancel)
        onCancel();
}

bool TaskHandle::isCancelled() const
{
    return m_state && m_state->cancelled.load();
}

std::function<bool()> TaskHandle::cancellationCheck() const
{
    return [state = m_state] { return state && state->cancelled.load(); };
}

} // namespace cindral
