#include "Editor/MarkdownPreviewRequests.h"

namespace cindral {

MarkdownPreviewRequests::Cancellation MarkdownPreviewRequests::resolve(const Work& work, const Completion& done)
{
    Cancellation cancellation;
    if (m_state->closed || !work) {
        cancellation.cancel();
        if (done)
            done(std::nullopt);
        return cancellation;
    }
    const uint64_t generation = m_state->generation;
    const QUuid id = QUuid::createUuid();
    m_state->requests.insert(id, cancellation);

    // The reply may come at once or later; only its first call counts.
    auto answered = std::make_shared<bool>(false);
    std::weak_ptr<State> weakState = m_state;
    work(cancellation, [weakState, id, generation, cancellation, answered, done](std::optional<QString> value) {
        if (*answered)
            return;
        *answered = true;
        const auto state = weakState.lock();
        if (state)
            state->requests.remove(id);
        const bool current = state && !state->closed && !cancellation.isCancelled() && state->generation == generation;
        if (done)
            done(current ? std::move(value) : std::nullopt);
    });
    return cancellation;
}

void MarkdownPreviewRequests::invalidate(bool closing)
{
    ++m_state->generation;
    if (closing)
        m_state->closed = true;
    for (const Cancellation& cancellation : std::as_const(m_state->requests))
        cancellation.cancel();
    m_state->requests.clear();
}

} // namespace cindral
