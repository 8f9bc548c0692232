#pragma once

#include <QString>

namespace cindral {

// Which files and folders a vault walk passes over. The user-visible rule is
// for what the user browses; the stricter background rule also leaves out
// build output, caches and tool folders for indexing and analysis. The name
// and path tests apply to files as well as folders.
namespace VaultScanPolicy {

bool shouldSkipUserVisibleDirectoryName(const QString& name);
bool shouldSkipUserVisibleURL(const QString& path);
bool shouldSkipBackgroundDirectoryName(const QString& name);
bool shouldSkipBackgroundURL(const QString& path);
// Media and application libraries, interpreter caches, package folders and
// a user "Library" folder: places that never hold notes.
bool isNeverNotesDirectory(const QString& path);

} // namespace VaultScanPolicy

} // namespace cindral
