#pragma once

#include "History/NoteHistoryManifestVersionSource.h"
#include "History/NoteHistorySnapshot.h"
#include "History/NoteHistoryTypes.h"

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <expected>
#include <functional>
#include <memory>
#include <optional>
#include <variant>

namespace cindral {

// The version history of every note under one history root: one folder per
// note with "manifest.json", one content file per snapshot, the lock
// tombstone and a "quarantine" folder for damaged manifests. A store holds
// nothing but its inputs; every operation of every store in the process runs
// under one recursive lock and blocks its caller, so call it off the main
// thread.
class NoteHistoryStore {
public:
    struct Manifest {
        int schemaVersion = 1;
        QString relativePath;
        QList<NoteHistorySnapshot> snapshots;
        QJsonObject extraFields;

        QJsonObject toJson() const;
        static std::optional<Manifest> fromJson(const QJsonObject& object);
        bool operator==(const Manifest&) const = default;
    };

    using Clock = std::function<QDateTime()>;
    using FileAvailability = std::function<std::optional<NoteHistoryUnavailableReason>(const QString& path)>;
    using StaleLocalCopyCheck = std::function<bool(const QString& path)>;

    struct Options {
        NoteHistoryRetentionPolicy retention = NoteHistoryRetentionPolicy::defaultPolicy();
        Clock now;                             // default: the system clock
        QString writerID;                      // default: processWriterID()
        FileAvailability fileAvailability;     // default: defaultFileAvailability
        std::optional<QString> deviceID;       // default: none
        std::shared_ptr<const NoteHistoryManifestVersionSource> manifestVersions; // default: the system's
        StaleLocalCopyCheck isStaleLocalCopy;  // default: defaultStaleLocalCopyCheck
    };

    struct RecordRequest {
        QString relativePath;
        QString content;
        NoteHistoryEvent event = NoteHistoryEvent::autosave;
        std::optional<QString> label;
        bool aiGenerated = false;
        std::optional<QDateTime> at;
        std::optional<quint64> operationToken;
        std::optional<QString> parentContentHash;
        std::optional<NoteHistoryConflictSide> conflictSide;
    };

    static constexpr int schemaVersion = 1;
    static const QString quarantineFolderName;
    static const QString lockTombstoneFileName;
    static const QString lockTombstoneText;

    // Creates the history root with its parents; fails when it cannot.
    static std::expected<NoteHistoryStore, NoteHistoryError> create(const QString& historyRoot);
    static std::expected<NoteHistoryStore, NoteHistoryError> create(const QString& historyRoot, Options options);

    const QString& historyRoot() const { return m_historyRoot; }
    const NoteHistoryRetentionPolicy& retention() const { return m_options.retention; }

    // --- layout
    static QString historyFolderName(const QString& relativePath);
    static QString makeSnapshotID(const QDateTime& date);
    static QList<NoteHistorySnapshot> sortedSnapshots(const QList<NoteHistorySnapshot>& snapshots);
    static bool lockTombstoneExists(const QString& folder);
    static std::expected<void, QString> writeManifest(const Manifest& manifest, const QString& folder);
    static const QString& processWriterID();
    QString historyFolder(const QString& relativePath) const;

    // --- platform checks (no cloud placeholders are downloaded here)
    static std::optional<NoteHistoryUnavailableReason> defaultFileAvailability(const QString& path);
    static bool defaultStaleLocalCopyCheck(const QString& path);

    // --- timeline
    NoteHistoryTimelineState timelineState(const QString& relativePath) const;
    QList<NoteHistorySnapshot> timeline(const QString& relativePath) const;
    QStringList quarantinedManifests(const QString& relativePath) const;

    // --- recording
    quint64 operationToken(const QString& relativePath) const;
    static quint64 operationToken(const QString& historyRoot, const QString& relativePath);
    // The snapshot written or updated, or nothing when the text was already recorded.
    std::expected<std::optional<NoteHistorySnapshot>, NoteHistoryError> record(const RecordRequest& request) const;

    // --- retention
    // Number of snapshots removed from the manifest.
    std::expected<int, NoteHistoryError> prune(const QString& relativePath) const;

    // --- reads and the note's life
    std::expected<QString, NoteHistoryError> content(const NoteHistorySnapshot& snapshot, const QString& relativePath) const;
    std::expected<QString, NoteHistoryError> content(const QString& snapshotID, const QString& relativePath) const;
    std::expected<void, NoteHistoryError> rename(const QString& fromRelativePath, const QString& toRelativePath) const;
    std::expected<void, NoteHistoryError> removeHistory(const QString& relativePath) const;
    std::expected<void, NoteHistoryError> purgeHistoryForLock(const QString& relativePath) const;
    std::expected<void, NoteHistoryError> clearLockTombstone(const QString& relativePath) const;
    bool hasLockTombstone(const QString& relativePath) const;

    // Merges snapshot lists: each id once (a later timestamp wins, and a
    // recorded entry beats a recovered one at equal times), chronological.
    static QList<NoteHistorySnapshot> mergeSnapshotLists(const QList<QList<NoteHistorySnapshot>>& lists);

private:
    struct Missing {};
    using ManifestLoad = std::variant<Manifest, NoteHistoryUnavailableReason, Missing>;

    struct OrphanFile {
        QString path;
        QString id;
        qint64 milliseconds = 0;
        std::optional<QDateTime> modifiedAt;
    };

    NoteHistoryStore(QString historyRoot, Options options);

    QDateTime now() const;
    QString tokenKey(const QString& relativePath) const;
    QString writerKey(const QString& relativePath) const;
    static void invalidateOperations(const QString& key);

    ManifestLoad loadManifest(const QString& folder, const QString& relativePath) const;
    ManifestLoad loadPrimaryManifest(const QString& folder) const;
    static QStringList manifestConflictCopies(const QString& folder);
    std::expected<void, QString> quarantineManifest(const QString& path, const QString& folder) const;
    QList<NoteHistorySnapshot> recoverOrphanSnapshots(const QString& folder, const QList<NoteHistorySnapshot>& known) const;
    static QList<OrphanFile> orphanContentFiles(const QString& folder, const QList<NoteHistorySnapshot>& known);
    void removeExpiredOrphans(const QString& folder, const QList<NoteHistorySnapshot>& keeping, const QDateTime& cutoff) const;
    std::optional<QString> readContentFile(const QString& folder, const NoteHistorySnapshot& snapshot) const;

    QString m_historyRoot;
    Options m_options;
};

} // namespace cindral
