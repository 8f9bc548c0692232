#pragma once

#include "Services/GitHubGitCredentialProviding.h"

// The user's GitHub sign-in, shared by the whole process.
class GitHubAuthService : public GitHubGitCredentialProviding {
public:
    static GitHubAuthService& shared();

private:
    GitHubAuthService() = default;
};
