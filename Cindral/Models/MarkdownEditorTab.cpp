#include "Models/MarkdownEditorTab.h"

QString toString(VaultItemCreationKind kind)
{
    return kind == VaultItemCreationKind::folder ? QStringLiteral("folder") : QStringLiteral("markdownFile");
}

std::optional<VaultItemCreationKind> vaultItemCreationKindFromString(const QString& raw)
{
    if (raw == QLatin1String("markdownFile"))
        return VaultItemCreationKind::markdownFile;
    if (raw == QLatin1String("folder"))
        return VaultItemCreationKind::folder;
    return std::nullopt;
}
