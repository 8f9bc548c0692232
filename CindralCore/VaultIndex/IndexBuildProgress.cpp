#include "VaultIndex/IndexBuildProgress.h"

#include <algorithm>

namespace cindral {

IndexBuildProgress::IndexBuildProgress(std::int64_t done_, std::int64_t total_, bool isFinished_)
    : total(std::max<std::int64_t>(total_, 0)), isFinished(isFinished_)
{
    done = std::min(std::max<std::int64_t>(done_, 0), total);
}

std::optional<int> IndexBuildProgress::percent() const
{
    if (isFinished)
        return 100;
    if (total <= 0)
        return std::nullopt;
    // Fields may be set without normalising: a negative done reads as 0.
    const long double ratio = (long double)std::max<std::int64_t>(done, 0) * 100 / (long double)total;
    return int(std::min<long double>(ratio, 99));
}

} // namespace cindral
