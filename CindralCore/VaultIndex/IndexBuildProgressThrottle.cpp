#include "VaultIndex/IndexBuildProgressThrottle.h"

#include <cmath>

namespace cindral {

IndexBuildProgressThrottle::IndexBuildProgressThrottle(double minimumInterval)
    : m_minimumInterval(std::isnan(minimumInterval) || minimumInterval < 0 ? 0 : minimumInterval)
{
}

bool IndexBuildProgressThrottle::shouldEmit(double now, bool isFinal)
{
    bool pass = isFinal || !m_lastEmission;
    if (!pass) {
        const double elapsed = now - *m_lastEmission;
        pass = std::isnan(elapsed) || elapsed >= m_minimumInterval;
    }
    if (pass)
        m_lastEmission = now;
    return pass;
}

} // namespace cindral
