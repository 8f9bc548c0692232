#pragma once

#include <QHash>
#include <QString>
#include <QUuid>

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace cindral {

// The preview requests of one editor: results that arrive after the editor
// changed documents or closed are dropped. Main thread only; the work itself
// may run elsewhere and asks its cancellation from any thread.
class MarkdownPreviewRequests {
public:
    // Shared between a request and its work; safe to ask from any thread.
    class Cancellation {
    public:
        Cancellation()
            : m_flag(std::make_shared<std::atomic<bool>>(false))
        {
        }
        bool isCancelled() const { return m_flag->load(std::memory_order_acquire); }
        void cancel() const { m_flag->store(true, std::memory_order_release); }
        std::function<bool()> predicate() const
        {
            return [flag = m_flag] { return flag->load(std::memory_order_acquire); };
        }

    private:
        std::shared_ptr<std::atomic<bool>> m_flag;
    };

    using Reply = std::function<void(std::optional<QString>)>;
    // Starts the preview work; calls `reply` once, on the main thread, with its result.
    using Work = std::function<void(const Cancellation& cancellation, Reply reply)>;
    using Completion = std::function<void(std::optional<QString>)>;

    MarkdownPreviewRequests() = default;
    ~MarkdownPreviewRequests() { invalidate(true); }
    MarkdownPreviewRequests(const MarkdownPreviewRequests&) = delete;
    MarkdownPreviewRequests& operator=(const MarkdownPreviewRequests&) = delete;

    // Runs `work` and hands `done` its result, or absent when the result went
    // stale (an invalidate, closing, or cancelling the returned handle). Once
    // closed, `done` gets absent at once and `work` is never run. The returned
    // handle cancels this request; it is a cancelled one when nothing ran.
    Cancellation resolve(const Work& work, const Completion& done);

    // Makes every request in flight stale and cancels its work; closing is final.
    void invalidate(bool closing);

    uint64_t generation() const { return m_state->generation; }
    bool isClosed() const { return m_state->closed; }
    qsizetype inFlightCount() const { return m_state->requests.size(); }

private:
    // Held weakly by replies, so a reply after the owner is gone is dropped safely.
    struct State {
        uint64_t generation = 0;
        bool closed = false;
        QHash<QUuid, Cancellation> requests;
    };
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace cindral
