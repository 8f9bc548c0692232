#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <expected>
#include <optional>

namespace cindral {

// One star of a vault's starred-notes file.
struct VaultStarredNoteRecord {
    QString id;      // vault path + "::" + relativePath
    QString vaultID; // the vault root's plain path
    QString relativePath;
    std::optional<QByteArray> fileSystemBookmarkData;
    QString title;
    QString fileKind; // "markdown"
    QDateTime starredAt;
    QDateTime updatedAt;
    QString lastKnownHash; // SHA-256 of the note's UTF-8 text, lower-case hex
    QString lastKnownPath;

    QJsonObject toJson() const;
    // Nothing when a required key is missing or a date is not a whole-second
    // internet date-time.
    static std::optional<VaultStarredNoteRecord> fromJson(const QJsonObject& object);
    bool operator==(const VaultStarredNoteRecord&) const = default;
};

// The starred notes of a vault, kept in ".tarvel/starred.json" inside it.
// Every operation reads the file afresh; changing operations run one at a
// time per vault under an advisory lock. A file that cannot be decoded reads
// as no stars and is set aside as "starred.json.corrupt" (numbered when
// taken) before anything is written over it.
namespace VaultStarredNotesStore {

struct StoreError {
    enum class Kind { WriteFailed, PathRejected, NoteMissing, EncryptedNote, UnsupportedFile, UnreadableNote };
    Kind kind = Kind::WriteFailed;
    QString detail; // the failure's description, for WriteFailed
    bool operator==(const StoreError&) const = default;
};

QString metadataURL(const QString& vaultRoot);
QList<VaultStarredNoteRecord> load(const QString& vaultRoot);
std::expected<void, StoreError> save(const QList<VaultStarredNoteRecord>& records, const QString& vaultRoot);
// Stored records whose notes can be shown now, unchanged, in stored order.
QList<VaultStarredNoteRecord> visibleRecords(const QString& vaultRoot);
// Stars the note (returning the new record, first in the list) or removes
// its star (returning nothing).
std::expected<std::optional<VaultStarredNoteRecord>, StoreError> toggle(const QString& relativePath,
                                                                        const std::optional<QString>& title,
                                                                        const QString& vaultRoot, const QDateTime& now);
std::expected<void, StoreError> moveRecord(const QString& from, const QString& to, const QString& vaultRoot,
                                           const QDateTime& now);
std::expected<void, StoreError> removeRecord(const QString& relativePath, const QString& vaultRoot);

// The text of a first non-empty line "# Title", or nothing.
std::optional<QString> headingTitle(const QString& text);

} // namespace VaultStarredNotesStore

} // namespace cindral
