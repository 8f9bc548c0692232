#pragma once

#include <functional>
#include <memory>

// A piece of background work the store keeps so it can cancel it. Held by
// shared pointer and compared by identity: assigning the task already held
// changes nothing.
class StoreTask {
public:
    explicit StoreTask(std::function<void()> cancel = {})
        : m_cancel(std::move(cancel))
    {
    }

    // Asks the work to stop; only the first call reaches it.
    void cancel()
    {
        if (m_isCancelled)
            return;
        m_isCancelled = true;
        if (m_cancel)
            m_cancel();
    }
    bool isCancelled() const { return m_isCancelled; }

private:
    std::function<void()> m_cancel;
    bool m_isCancelled = false;
};

using StoreTaskHandle = std::shared_ptr<StoreTask>;
