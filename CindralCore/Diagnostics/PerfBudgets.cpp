#include "Diagnostics/PerfBudgets.h"

#include <algorithm>

namespace cindral::PerfBudgets {

Sample launchSample(const QDateTime& start, const QDateTime& end)
{
    // A clock that went backwards counts as no time at all.
    const qint64 elapsed = std::max<qint64>(0, start.msecsTo(end));
    return {Operation::launch, double(elapsed), end};
}

} // namespace cindral::PerfBudgets
