#include "VaultIndex/VaultIndexEntryKind.h"

namespace cindral::VaultIndexEntryKinds {

QString toString(VaultIndexEntryKind kind)
{
    return kind == VaultIndexEntryKind::canvas ? QStringLiteral("canvas") : QStringLiteral("note");
}

std::optional<VaultIndexEntryKind> fromString(const QString& raw)
{
    if (raw == QLatin1String("note"))
        return VaultIndexEntryKind::note;
    if (raw == QLatin1String("canvas"))
        return VaultIndexEntryKind::canvas;
    return std::nullopt;
}

} // namespace cindral::VaultIndexEntryKinds
