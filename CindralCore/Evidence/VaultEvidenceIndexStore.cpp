#include "Evidence/VaultEvidenceIndexStore.h"

#include <QCryptographicHash>
#include <QDir>

namespace cindral {

VaultEvidenceIndexStore::VaultEvidenceIndexStore(const QString& vaultIdentity, const QString& dataDirectory)
    : m_vaultIdentity(vaultIdentity)
    , m_directory(QDir(QDir(dataDirectory).filePath(relativeDirectory)).filePath(vaultFolderName(vaultIdentity)))
{
}

QString VaultEvidenceIndexStore::snapshotURL() const
{
    return QDir(m_directory).filePath(QStringLiteral("snapshot-v2.json"));
}

QString VaultEvidenceIndexStore::vaultFolderName(const QString& vaultIdentity)
{
    const QByteArray digest = QCryptographicHash::hash(vaultIdentity.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QString::fromLatin1(digest.left(24));
}

} // namespace cindral
