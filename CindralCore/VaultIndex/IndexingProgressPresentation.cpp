#include "VaultIndex/IndexingProgressPresentation.h"

namespace cindral::IndexingProgressPresentation {

IndexingSurfaceState state(IndexingSurface surface, const std::optional<IndexingProgressSnapshot>& snapshot)
{
    if (!snapshot || !snapshot->isBuilding())
        return IndexingSurfaceState::ready();
    bool counts = false;
    switch (surface) {
    case IndexingSurface::sidebar:
    case IndexingSurface::exploreHub:
    case IndexingSurface::rovovezuv:
        counts = snapshot->isBuilding();
        break;
    case IndexingSurface::vaultIndexTools:
    case IndexingSurface::search:
        counts = snapshot->isBuilding(IndexBuildComponent::vaultIndex);
        break;
    case IndexingSurface::integrity:
        counts = snapshot->isBuilding(IndexBuildComponent::evidence);
        break;
    }
    return counts ? IndexingSurfaceState::buildingWith(snapshot->percent()) : IndexingSurfaceState::ready();
}

QString buildingLine(std::optional<int> percent)
{
    const QString line = QStringLiteral("Building your index\u2026");
    return percent ? line + QLatin1Char(' ') + QString::number(*percent) + QLatin1Char('%') : line;
}

QString accessibilityValue(std::optional<int> percent)
{
    return percent ? QString::number(*percent) + QStringLiteral(" percent") : QStringLiteral("In progress");
}

std::optional<QString> sidebarLine(const std::optional<IndexingProgressSnapshot>& snapshot)
{
    if (!snapshot || !snapshot->isBuilding())
        return std::nullopt;
    if (snapshot->isBuilding(IndexBuildComponent::vaultIndex) && snapshot->vaultIndex->total > 0) {
        return QStringLiteral("Indexing ") + groupedCount(snapshot->vaultIndex->done) + QStringLiteral(" of ")
            + groupedCount(snapshot->vaultIndex->total);
    }
    return buildingLine(snapshot->percent());
}

QString groupedCount(std::int64_t n)
{
    // The magnitude as unsigned so that the smallest value has one too.
    std::uint64_t magnitude = n < 0 ? std::uint64_t(0) - std::uint64_t(n) : std::uint64_t(n);
    const QString digits = QString::number(magnitude);
    QString grouped;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            grouped.append(QLatin1Char(','));
        grouped.append(digits[i]);
    }
    return n < 0 ? QLatin1Char('-') + grouped : grouped;
}

} // namespace cindral::IndexingProgressPresentation
