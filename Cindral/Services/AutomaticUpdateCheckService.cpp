#include "Services/AutomaticUpdateCheckService.h"

#include "Services/UpdateCheckService.h"

namespace {
const QString automaticKey = QStringLiteral("tarvel.updateCheck.automatic");
}

AutomaticUpdateCheckService::AutomaticUpdateCheckService(QSettings& defaults, UpdateCheckService& updater,
                                                         Configuration configuration)
    : m_defaults(defaults)
    , m_updater(updater)
    , m_configuration(std::move(configuration))
{
}

bool AutomaticUpdateCheckService::isAutomaticCheckEnabled() const
{
    const QVariant value = m_defaults.value(automaticKey);
    return value.typeId() == QMetaType::Bool ? value.toBool() : true;
}

bool AutomaticUpdateCheckService::shouldCheckAutomatically() const
{
    return !m_configuration.suppressesAutomaticChecks && m_configuration.feedURL && isAutomaticCheckEnabled();
}
