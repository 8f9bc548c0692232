#include "VaultIndex/IndexBuildComponent.h"

namespace cindral::IndexBuildComponents {

QString toString(IndexBuildComponent component)
{
    return component == IndexBuildComponent::evidence ? QStringLiteral("evidence") : QStringLiteral("vaultIndex");
}

std::optional<IndexBuildComponent> fromString(const QString& raw)
{
    if (raw == QLatin1String("vaultIndex"))
        return IndexBuildComponent::vaultIndex;
    if (raw == QLatin1String("evidence"))
        return IndexBuildComponent::evidence;
    return std::nullopt;
}

} // namespace cindral::IndexBuildComponents
