#include "VaultIndex/VaultIndexContentStatus.h"

namespace cindral::VaultIndexContentStatuses {

QString toString(VaultIndexContentStatus status)
{
    return status == VaultIndexContentStatus::tooLarge ? QStringLiteral("too large to index")
                                                       : QStringLiteral("indexed");
}

std::optional<VaultIndexContentStatus> fromString(const QString& raw)
{
    if (raw == QLatin1String("indexed"))
        return VaultIndexContentStatus::indexed;
    if (raw == QLatin1String("too large to index"))
        return VaultIndexContentStatus::tooLarge;
    return std::nullopt;
}

} // namespace cindral::VaultIndexContentStatuses
