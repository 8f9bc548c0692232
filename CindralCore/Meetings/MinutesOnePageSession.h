#pragma once

#include <QString>

#include <optional>

namespace cindral {

// The one-page minutes screen's state.
class MinutesOnePageSession {
public:
    enum class Phase { idle, starting, recording, paused, finalizing, review, saving, discarding };

    Phase phase = Phase::idle;
    // Why starting or resuming failed, or the notice of a pause for sleep.
    std::optional<QString> startFailureMessage;
};

} // namespace cindral
