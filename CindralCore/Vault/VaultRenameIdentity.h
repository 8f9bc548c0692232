#pragma once

#include "Vault/FileSystemError.h"

#include <QString>

#include <expected>
#include <optional>
#include <variant>

namespace cindral {

// What identifies a file independent of its name and letter case.
struct FileIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// A case-only rename that ran but did not take effect.
struct CaseOnlyRenameError {
    QString oldName;
    QString message() const;
    bool operator==(const CaseOnlyRenameError&) const = default;
};

// Tells renames that only change letter case apart from renames onto another
// file, on case-insensitive and case-sensitive file systems alike, and
// carries out case-only renames through a temporary name. Paths are absolute.
namespace VaultRenameIdentity {

using RenameError = std::variant<FileSystemError, CaseOnlyRenameError>;

// The device and inode of the item itself (a final symbolic link is not
// followed); nothing when unreadable or the inode is 0.
std::optional<FileIdentity> identity(const QString& path);
bool isSameFile(const QString& a, const QString& b);
// The name under which the folder really lists the path.
std::optional<QString> onDiskSpelling(const QString& path);
bool directoryEntryExists(const QString& pathSpelledExactly);
bool isCaseOnlyRename(const QString& from, const QString& to);
// Whether `to` is taken by something other than the file being renamed.
bool renameTargetIsOccupied(const QString& from, const QString& to);
// Refuses, without touching anything, when `to` exists and is another file.
std::expected<void, RenameError> performCaseOnlyRename(const QString& from, const QString& to);

} // namespace VaultRenameIdentity

} // namespace cindral
