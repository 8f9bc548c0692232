#include "Services/LocalTarvelUserIdentityProvider.h"

#include "Platform/UnicodeText.h"

LocalTarvelUserIdentityProvider::LocalTarvelUserIdentityProvider(QSettings& defaults, QString nameKey, QString seededKey)
    : m_defaults(defaults)
    , m_nameKey(std::move(nameKey))
    , m_seededKey(std::move(seededKey))
{
}

std::optional<QString> LocalTarvelUserIdentityProvider::localDisplayName() const
{
    const QVariant value = m_defaults.value(m_nameKey);
    if (value.typeId() != QMetaType::QString)
        return std::nullopt;
    return usableName(value.toString());
}

std::optional<QString> LocalTarvelUserIdentityProvider::usableName(const QString& name)
{
    const QString trimmed = cindral::UnicodeText::trimmedWhitespaceAndNewlines(name);
    if (trimmed.isEmpty() || trimmed.size() > 80)
        return std::nullopt;
    return trimmed;
}
