#pragma once

#include "Lens/TaggedBlock.h"
#include "Vault/VaultNoteLinkResolver.h"
#include "Today/VaultTaskItem.h"
#include "VaultIndex/NotePropertyRecord.h"
#include "VaultIndex/VaultIndexPropertyText.h"
#include "VaultIndex/VaultIndexContentStatus.h"
#include "VaultIndex/VaultIndexEntryKind.h"

#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <expected>
#include <memory>
#include <optional>

namespace cindral {

namespace sqlite {
class Connection;
}

// One vault's SQLite index: notes and canvases with a trigram full-text
// table, tags, link keys, aliases, properties, tasks, signals and tagged
// blocks. A derived cache: when the stored schema version or vault root does
// not match, the tables are dropped and rebuilt rather than migrated.
//
// Every operation runs under the store's own lock, one at a time, on the
// caller's thread; callers on other threads wait. No operation may be called
// from inside another (the lock is not recursive).
class VaultIndexStore {
public:
    static constexpr std::int32_t schemaVersion = 20;

    struct StoreError {
        enum class Kind {
            folderCreationFailed, // the folder that holds the file could not be made
            openFailed,           // SQLite could not open the file
            execFailed,           // a schema statement failed
            fullTextUnavailable,  // this SQLite has no FTS5 trigram tokenizer
        };
        Kind kind = Kind::openFailed;
        QString message;
        bool operator==(const StoreError&) const = default;
    };

    struct FileStamp {
        QString relativePath;
        double mtime = 0;
        std::int64_t size = 0;
    };

    struct ReconcilePlan {
        QStringList changed;
        QStringList removed;
        bool isEmpty() const { return changed.isEmpty() && removed.isEmpty(); }
    };

    struct Hit {
        QString relativePath;
        QString title;
        double mtime = 0;
        QString body;
        VaultIndexEntryKind kind = VaultIndexEntryKind::note;
    };

    struct TaskHit {
        QString path;
        QString noteTitle;
        std::int64_t line = 0;
        QString text;
        bool isDone = false;
        std::optional<QString> due;
        bool operator==(const TaskHit&) const = default;
    };

    struct BlockHit {
        QString path;
        QString noteTitle;
        double noteModified = 0;
        std::int64_t line = 0;
        std::int64_t endLine = 0;
        QString text;
        QStringList tags;
        std::optional<QString> blockID;
        TaggedBlock::Kind kind = TaggedBlock::Kind::paragraph;
        std::optional<QString> date;
        bool operator==(const BlockHit&) const = default;
    };

    struct TaggedNote {
        QString path;
        QString title;
        bool operator==(const TaggedNote&) const = default;
    };
    struct TagGroup {
        QString tag;
        QList<TaggedNote> notes;
        bool operator==(const TagGroup&) const = default;
    };
    struct AliasEntry {
        QString alias;
        QString noteTitle;
        bool operator==(const AliasEntry&) const = default;
    };
    struct TagCount {
        QString tag;
        std::int64_t count = 0;
        bool operator==(const TagCount&) const = default;
    };
    // A note as the link resolver sees it: path, stored title and aliases.
    using LinkCandidate = VaultNoteLinkResolver::Candidate;

    // Creates the folder that holds the file, opens or creates the database
    // and prepares the schema.
    static std::expected<std::unique_ptr<VaultIndexStore>, StoreError> open(const QString& databasePath,
                                                                          const QString& vaultRootPath);
    ~VaultIndexStore();
    VaultIndexStore(const VaultIndexStore&) = delete;
    VaultIndexStore& operator=(const VaultIndexStore&) = delete;

    // Trimmed of white space and line breaks, lower-cased: the one
    // normalisation of link keys and alias keys.
    static QString titleKey(const QString& text);

    QString vaultRootPath() const { return m_vaultRootPath; }
    bool isReady() const;
    bool needsFullBuild() const;
    std::int64_t noteCount() const;
    // Records a completed build; always true.
    bool markBuilt();

    // --- Writes -----------------------------------------------------------
    // Every row value derived from one file's text. Made without the store's
    // lock, so an indexer can prepare many files in parallel and then write
    // them one after another.
    struct PreparedNote {
        QString path;
        QString title;
        double mtime = 0;
        std::int64_t size = 0;
        VaultIndexEntryKind kind = VaultIndexEntryKind::note;
        QString displayTitle;
        VaultIndexContentStatus status = VaultIndexContentStatus::indexed;
        QString body;
        QStringList linkKeys;
        QStringList tags;
        QList<QPair<QString, QString>> aliases; // alias, key
        QList<VaultIndexPropertyText::Stored> properties;
        QList<VaultTaskItem> tasks;
        QList<TaggedBlock> blocks;
        NoteSignals noteSignals;
    };
    // The rows upsertNote would write (a locked note keeps no text).
    static PreparedNote prepareNote(const QString& relativePath, const QString& title, double mtime,
                                    std::int64_t size, const QString& text, VaultIndexEntryKind kind,
                                    VaultIndexContentStatus passedStatus);
    // Replaces every row of the note's path with the prepared rows.
    bool upsertPrepared(const PreparedNote& note);

    // Replaces every row of the path. A locked note is indexed without its text.
    bool upsertNote(const QString& relativePath, const QString& title, double mtime, std::int64_t size,
                    const QString& rawText, VaultIndexEntryKind kind, VaultIndexContentStatus contentStatus);
    // The same for a body the caller prepared; locked notes are still left
    // without their sealed text.
    bool upsert(const QString& relativePath, const QString& title, double mtime, std::int64_t size,
                const QString& body, VaultIndexEntryKind kind, VaultIndexContentStatus contentStatus);
    bool remove(const QString& relativePath);
    bool beginBulk();
    bool endBulk();
    bool rollbackBulk();
    // Merges the full-text index into one segment, so that a search reads one
    // b-tree per trigram instead of one per segment. Worth it after writing
    // many notes; results do not change.
    bool optimizeFullText();
    ReconcilePlan reconcilePlan(const QList<FileStamp>& stamps) const;
    std::optional<VaultIndexContentStatus> contentStatus(const QString& relativePath) const;

    // --- Queries ----------------------------------------------------------
    QList<Hit> searchCandidates(const QStringList& tokens, std::int64_t limit, std::int64_t offset) const;
    QList<TagGroup> allTags() const;
    QList<Hit> notesByRecency(std::optional<std::int64_t> limit = std::nullopt) const;
    QList<Hit> documentsByRecency(std::optional<std::int64_t> limit = std::nullopt) const;
    QStringList meetingNotePathsByRecency(std::int64_t limit) const;
    QList<LinkCandidate> linkCandidates() const;
    QStringList backlinks(const QString& title, const QStringList& aliases) const;
    QStringList notePathsMatchingAlias(const QString& alias) const;
    QList<AliasEntry> aliasEntries(const QString& matching, std::int64_t limit) const;
    QSet<QString> allAliasKeys() const;
    // At most `limit` notes, each with all of its properties; none for 0 or less.
    QList<NotePropertyRecord> propertyRecords(std::int64_t limit) const;
    QStringList distinctPropertyKeys() const;
    QList<TaskHit> allTasks(bool includeDone, std::int64_t limit) const;
    QList<BlockHit> taggedBlocks(const std::optional<QString>& tag, std::int64_t limit) const;
    QList<TagCount> blockTagCounts(std::int64_t limit) const;

private:
    VaultIndexStore(std::unique_ptr<sqlite::Connection> connection, QString vaultRootPath);
    std::optional<StoreError> prepareSchema();
    void resetTables();
    std::optional<QString> metaValue(const QString& key) const;
    void writeMeta(const QString& key, const QString& value);
    bool removeLocked(const QString& relativePath);
    bool writePrepared(const PreparedNote& note);
    bool writeRows(const PreparedNote& note);

    mutable QMutex m_queue;
    std::unique_ptr<sqlite::Connection> m_db;
    QString m_vaultRootPath;
    bool m_needsFullBuild = false;
    mutable QMutex m_readyLock;
    bool m_readyFlag = false;
};

} // namespace cindral
