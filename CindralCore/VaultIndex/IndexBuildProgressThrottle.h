#pragma once

#include <optional>

namespace cindral {

// Thins out intermediate progress events to at most one per interval; the
// final event always passes.
class IndexBuildProgressThrottle {
public:
    // A negative or NaN interval becomes 0.
    explicit IndexBuildProgressThrottle(double minimumInterval);

    double minimumInterval() const { return m_minimumInterval; }
    // `now` in seconds on the caller's clock. Records the time when it emits.
    bool shouldEmit(double now, bool isFinal);

private:
    double m_minimumInterval = 0;
    std::optional<double> m_lastEmission;
};

} // namespace cindral
