#pragma once

#include <QString>

#include <expected>
#include <optional>
#include <variant>

namespace cindral {

// Guarded primitive operations on the files of a vault. Every vault-relative
// path passes the containment rule before anything is touched, and a refused
// operation leaves the vault unchanged. Nothing ever replaces an existing file.
namespace VaultFileOperations {

struct MoveResult {
    QString relativePath;
    QString text;
    double mtime = 0; // seconds since 1970; distantPastMtime when unreadable
    bool operator==(const MoveResult&) const = default;
};

struct DeleteCandidate {
    QString relativePath; // as the caller passed it
    QString absolutePath;
    bool operator==(const DeleteCandidate&) const = default;
};

inline constexpr double distantPastMtime = -62135769600.0;

struct OperationError {
    enum class Kind {
        OperationFailed,    // `detail` describes the failed step
        PathRejected,
        SourceMissing,
        DestinationMissing,
        Conflict,
        EncryptedNote,
        UnsupportedFile,
        InvalidFolderName,
    };
    Kind kind = Kind::OperationFailed;
    QString detail;
    bool operator==(const OperationError&) const = default;
};

// The "/"-separated path of `path` below the vault, from whole components of
// the symlink-resolved paths of both; the last component of `path` as given
// when it is not below the vault.
QString relativePath(const QString& path, const QString& vaultRoot);

// Moves a Markdown note into a vault-relative folder (empty or blank: the
// vault folder), keeping its name.
std::expected<MoveResult, OperationError> moveMarkdownNote(const QString& vaultRoot, const QString& relativePath,
                                                          const QString& destinationFolder);
// Checks a note for deletion; the caller deletes or trashes `absolutePath`.
std::expected<DeleteCandidate, OperationError> prepareDeleteMarkdownNote(const QString& vaultRoot,
                                                                        const QString& relativePath);
// Creates one folder (its parent must exist) and returns its relative path.
std::expected<QString, OperationError> createFolder(const QString& vaultRoot,
                                                    const std::optional<QString>& parentRelativePath,
                                                    const QString& name);

} // namespace VaultFileOperations

} // namespace cindral
