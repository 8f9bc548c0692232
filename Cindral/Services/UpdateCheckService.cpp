#include "Services/UpdateCheckService.h"

UpdateCheckService::UpdateCheckService()
    : m_defaults(std::make_unique<QSettings>())
{
}

UpdateCheckService& UpdateCheckService::shared()
{
    static UpdateCheckService service;
    return service;
}
