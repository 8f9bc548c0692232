#pragma once

#include <QLatin1StringView>
#include <QString>

namespace cindral {

// The on-disk evidence index of one vault: a folder per vault inside the
// data folder, named after a digest of the vault's identity.
class VaultEvidenceIndexStore {
public:
    static constexpr QLatin1StringView relativeDirectory{"evidence-index"};

    VaultEvidenceIndexStore(const QString& vaultIdentity, const QString& dataDirectory);

    const QString& vaultIdentity() const { return m_vaultIdentity; }
    const QString& directory() const { return m_directory; }
    QString snapshotURL() const;

    // The first 24 hexadecimal digits of the SHA-256 of the identity as given.
    static QString vaultFolderName(const QString& vaultIdentity);

private:
    QString m_vaultIdentity;
    QString m_directory;
};

} // namespace cindral
