#pragma once

// Gives Git the credentials of a signed-in GitHub account.
class GitHubGitCredentialProviding {
public:
    virtual ~GitHubGitCredentialProviding() = default;
};
