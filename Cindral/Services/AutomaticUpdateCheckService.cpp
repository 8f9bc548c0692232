#include "Services/AutomaticUpdateCheckService.h"

#include "Stores/StoreDefaults.h"

AutomaticUpdateCheckService::AutomaticUpdateCheckService(QSettings& defaults, std::optional<QUrl> feedURL,
                                                         bool suppressesAutomaticChecks, QString currentVersion,
                                                         QObject* parent)
    : QObject(parent)
    , m_defaults(defaults)
    , m_isEnabled(StoreDefaults::readOptionalBool(defaults, automaticChecksKey).value_or(true))
    , m_suppressesAutomaticChecks(suppressesAutomaticChecks)
    , m_feedURL(std::move(feedURL))
    , m_currentVersion(std::move(currentVersion))
{
}

void AutomaticUpdateCheckService::setEnabled(bool enabled)
{
    StoreDefaults::writeBool(m_defaults, automaticChecksKey, enabled);
    if (m_isEnabled == enabled)
        return;
    m_isEnabled = enabled;
    emit changed();
}

void AutomaticUpdateCheckService::setSuppressesAutomaticChecks(bool suppresses)
{
    if (m_suppressesAutomaticChecks == suppresses)
        return;
    m_suppressesAutomaticChecks = suppresses;
    emit changed();
}
