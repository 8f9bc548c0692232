#include "Today/LocalTarvelUserIdentityProvider.h"

#include "Platform/UnicodeText.h"

#include <QSettings>

namespace cindral {

LocalTarvelUserIdentityProvider::LocalTarvelUserIdentityProvider(QSettings& defaults, QString displayNameKey,
                                                                 QString seededKey)
    : m_defaults(defaults)
    , m_displayNameKey(std::move(displayNameKey))
    , m_seededKey(std::move(seededKey))
{
}

std::optional<QString> LocalTarvelUserIdentityProvider::localDisplayName() const
{
    const QVariant stored = m_defaults.value(m_displayNameKey);
    // Only a stored text counts; anything else reads as no name.
    if (stored.typeId() != QMetaType::QString)
        return std::nullopt;
    const QString name = UnicodeText::trimmedWhitespaceAndNewlines(stored.toString());
    if (name.isEmpty() || name.size() > maximumNameLength)
        return std::nullopt;
    return name;
}

} // namespace cindral
