#include "Services/GitHubAuthService.h"

GitHubAuthService& GitHubAuthService::shared()
{
    static GitHubAuthService service;
    return service;
}
