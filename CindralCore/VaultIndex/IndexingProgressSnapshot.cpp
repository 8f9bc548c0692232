#include "VaultIndex/IndexingProgressSnapshot.h"

#include <algorithm>
#include <vector>

namespace cindral {

std::optional<IndexBuildProgress> IndexingProgressSnapshot::progress(IndexBuildComponent component) const
{
    return component == IndexBuildComponent::evidence ? evidence : vaultIndex;
}

bool IndexingProgressSnapshot::isBuilding(IndexBuildComponent component) const
{
    const auto p = progress(component);
    return p && !p->isFinished;
}

bool IndexingProgressSnapshot::isBuilding() const
{
    return isBuilding(IndexBuildComponent::vaultIndex) || isBuilding(IndexBuildComponent::evidence);
}

std::optional<int> IndexingProgressSnapshot::computedPercent() const
{
    std::vector<IndexBuildProgress> present;
    if (vaultIndex)
        present.push_back(*vaultIndex);
    if (evidence)
        present.push_back(*evidence);
    if (present.empty())
        return std::nullopt;
    bool allFinished = true;
    for (const auto& p : present) {
        if (!p.isFinished && p.total <= 0)
            return std::nullopt;
        allFinished = allFinished && p.isFinished;
    }
    if (allFinished)
        return 100;
    long double denominator = 0;
    long double numerator = 0;
    for (const auto& p : present) {
        const std::int64_t weight = std::max(p.done, p.total);
        denominator += weight;
        numerator += p.isFinished ? weight : p.done;
    }
    if (denominator <= 0)
        return std::nullopt;
    return int(std::min<long double>(numerator * 100 / denominator, 99));
}

std::optional<int> IndexingProgressSnapshot::percent() const
{
    if (const auto computed = computedPercent())
        return std::max(*computed, displayedPercentFloor);
    if (displayedPercentFloor <= 0 || !isBuilding())
        return std::nullopt;
    return displayedPercentFloor;
}

} // namespace cindral
