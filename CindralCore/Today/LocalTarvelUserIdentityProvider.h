#pragma once

#include "Today/TarvelUserIdentityProviding.h"

#include <QString>

class QSettings;

namespace cindral {

// The greeting's name as the user stored it in the application's settings.
class LocalTarvelUserIdentityProvider final : public TarvelUserIdentityProviding {
public:
    // Names longer than this are not used in the greeting.
    static constexpr qsizetype maximumNameLength = 80;

    // `defaults` must outlive the provider.
    LocalTarvelUserIdentityProvider(QSettings& defaults, QString displayNameKey, QString seededKey);

    // The stored name trimmed of whitespace and line breaks; none when that
    // is empty or longer than 80 characters.
    std::optional<QString> localDisplayName() const override;

    const QString& displayNameKey() const { return m_displayNameKey; }
    const QString& seededKey() const { return m_seededKey; }

private:
    QSettings& m_defaults;
    QString m_displayNameKey;
    QString m_seededKey;
};

} // namespace cindral
