#include "Services/GitSyncService.h"

GitSyncService::GitSyncService(GitHubGitCredentialProviding& credentials)
    : m_credentials(credentials)
{
}
