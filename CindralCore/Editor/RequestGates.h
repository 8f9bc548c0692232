#pragma once

#include <cstdint>

namespace cindral {

// Applies only the result of the newest of overlapping requests: every begin()
// hands out a new token and makes all earlier ones stale. Not synchronised:
// one owner thread uses it.
class LatestRequestGate {
public:
    LatestRequestGate() = default;

    // The token of the request starting now; wraps from the largest value to 0.
    uint64_t begin() { return ++m_generation; }
    bool accepts(uint64_t token) const { return token == m_generation; }

    bool operator==(const LatestRequestGate&) const = default;

private:
    uint64_t m_generation = 0;
};

// Refuses to start work while the previous run of it has not finished.
class SingleFlightGate {
public:
    SingleFlightGate() = default;

    // True when the work may start (and is now in flight).
    bool begin()
    {
        if (m_inFlight)
            return false;
        m_inFlight = true;
        return true;
    }
    void finish() { m_inFlight = false; }
    bool isInFlight() const { return m_inFlight; }

    bool operator==(const SingleFlightGate&) const = default;

private:
    bool m_inFlight = false;
};

} // namespace cindral
