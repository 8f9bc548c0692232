#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <expected>

namespace cindral {

class VaultIndexStore;

// Brings a store up to date with the Markdown notes of a vault folder in one
// call: walk, reconcile plan, one bulk transaction. Also names a vault's
// index database inside a cache folder.
namespace VaultFolderIndexer {

struct Entry {
    QString relativePath;
    double mtime = 0;
    std::int64_t size = 0;
    bool operator==(const Entry&) const = default;
};

struct Outcome {
    int noteCount = 0;
    int indexedCount = 0;
    int removedCount = 0;
    QStringList changedPaths;
    QStringList removedPaths;
    bool operator==(const Outcome&) const = default;
};

struct Failure {
    enum class Kind { enumerationFailed, transactionFailed };
    Kind kind = Kind::enumerationFailed;
    QString payload; // the folder's path, or the reason
    bool operator==(const Failure&) const = default;
    // The sentence shown to the user.
    QString message() const;
};

// Markdown files below the root, sorted by relative path.
std::expected<QList<Entry>, Failure> walk(const QString& root);
std::expected<Outcome, Failure> reconcile(VaultIndexStore& store, const QString& root);
// The directory plus 16 hexadecimal digits of the SHA-256 of the vault's
// standardised path, plus ".sqlite".
QString cacheDatabasePath(const QString& vaultRoot, const QString& directory);

} // namespace VaultFolderIndexer

} // namespace cindral
