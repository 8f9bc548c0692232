#pragma once

#include "Services/TarvelUserIdentityProviding.h"

#include <QSettings>
#include <QString>

// The name the user gave (or the one seeded from the account), read from the
// defaults under `nameKey`.
class LocalTarvelUserIdentityProvider : public TarvelUserIdentityProviding {
public:
    LocalTarvelUserIdentityProvider(QSettings& defaults, QString nameKey, QString seededKey);

    // The stored name trimmed; nothing when that is empty or longer than 80 characters.
    std::optional<QString> localDisplayName() const override;
    static std::optional<QString> usableName(const QString& name);

private:
    QSettings& m_defaults;
    QString m_nameKey;
    QString m_seededKey;
};
