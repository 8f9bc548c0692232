#pragma once

#include "Vault/FileSystemError.h"

#include <QByteArray>
#include <QString>

#include <expected>
#include <functional>

namespace cindral::AtomicFile {

// Replaces the file at `path` in one step: the bytes go to a temporary file
// in the same folder, which is flushed to disk and renamed over the target,
// then the folder is flushed. A reader sees the old or the new file, never a
// part. An existing file keeps its permissions; a symbolic link at `path`
// stays a link and its target is replaced. The folder must exist.
std::expected<void, FileSystemError> write(const QString& path, const QByteArray& bytes);
// The same, asking `beforeReplace` once the new bytes are safely on disk and
// right before the rename: when it answers false the temporary file is
// removed, the target is left as it is and the error code is ECANCELED. A
// checked write compares the target once more there, so that the window in
// which another program's change could be overwritten stays as small as it
// can be without a lock that other programs honour.
std::expected<void, FileSystemError> write(const QString& path, const QByteArray& bytes,
                                           const std::function<bool()>& beforeReplace);

// Flushes a folder's entries (a rename or unlink inside it) to disk.
void syncFolder(const QString& folder);

} // namespace cindral::AtomicFile
