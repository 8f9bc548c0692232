#pragma once

class GitHubGitCredentialProviding;

// Commits, pulls and pushes a vault's Git repository.
class GitSyncService {
public:
    explicit GitSyncService(GitHubGitCredentialProviding& credentials);

    GitHubGitCredentialProviding& credentials() const { return m_credentials; }

private:
    GitHubGitCredentialProviding& m_credentials;
};
