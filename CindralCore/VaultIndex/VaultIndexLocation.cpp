#include "VaultIndex/VaultIndexLocation.h"

#include "VaultIndex/VaultFolderIndexer.h"

#include <QDir>
#include <QStandardPaths>

namespace cindral::VaultIndexLocation {

QString indexDirectory()
{
    const QString overridden = qEnvironmentVariable("TARVEL_VAULT_INDEX_DIR");
    if (!overridden.isEmpty())
        return QDir::cleanPath(overridden);
    QString base = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (base.isEmpty())
        base = QDir::tempPath() + QStringLiteral("/Tarvel");
    return base + QStringLiteral("/VaultIndex");
}

QString databasePath(const QString& vaultRoot)
{
    return VaultFolderIndexer::cacheDatabasePath(vaultRoot, indexDirectory());
}

} // namespace cindral::VaultIndexLocation
