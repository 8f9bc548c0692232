#pragma once

namespace cindral {

// Why a Git backup of a vault needs the user's attention.
enum class GitSyncCause { auth, offline, diverged, notARepo, nestedRepository, missingTool, other };

} // namespace cindral
