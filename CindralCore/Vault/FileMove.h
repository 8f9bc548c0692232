#pragma once

#include "Vault/FileSystemError.h"

#include <QString>

#include <expected>

namespace cindral::FileMove {

// Moves a file or folder within one file system, refusing (EEXIST) when
// anything already exists at `to`: a plain rename would replace it silently.
// Uses renameat2 with RENAME_NOREPLACE; where the file system does not
// support that, a file is moved by link and unlink (which also refuses an
// existing target), and a folder by rename after checking that the target
// is free.
std::expected<void, FileSystemError> moveWithoutReplacing(const QString& from, const QString& to);

} // namespace cindral::FileMove
