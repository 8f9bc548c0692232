#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <optional>

namespace cindral {

enum class RecoverableBufferKind { markdownTab, sourceFile };
QString toString(RecoverableBufferKind kind);
std::optional<RecoverableBufferKind> recoverableBufferKindFromString(const QString& raw);

// One unsaved editor buffer as the recovery journal keeps it.
struct RecoverableBuffer {
    QString id;
    QString title;
    std::optional<QString> originalPath;
    std::optional<QString> vaultPath;
    QString text;
    bool isDraft = false;
    QDateTime updatedAt;
    std::optional<qint64> selectionLocation;
    std::optional<qint64> selectionLength;
    std::optional<double> scrollPosition;
    std::optional<double> scrollFraction;
    RecoverableBufferKind kind = RecoverableBufferKind::markdownTab;

    QJsonObject toJson() const;
    static std::optional<RecoverableBuffer> fromJson(const QJsonObject& object);
    bool operator==(const RecoverableBuffer&) const = default;
};

// Copies of unsaved buffers on disk, one compact JSON file each under
// "buffers/", and the "session.active" marker that tells the next launch
// whether this session ended cleanly. Used from the main thread only.
class RecoveryJournal {
public:
    explicit RecoveryJournal(const QString& directory);

    const QString& directory() const { return m_directory; }
    const QString& entriesDirectory() const { return m_entriesDirectory; }
    const QString& sessionMarker() const { return m_sessionMarker; }
    // The most recent failure of startSession() or snapshot(), if any.
    const std::optional<QString>& lastWriteError() const { return m_lastWriteError; }

    bool uncleanShutdownDetected() const;
    void startSession();
    // Replaces the journal's entries with exactly these buffers. Stale
    // entries are removed only when every buffer was written.
    bool snapshot(const QList<RecoverableBuffer>& buffers);
    // Readable entries, newest first.
    QList<RecoverableBuffer> recoveredBuffers() const;
    void remove(const QString& id);
    void clear();
    void recordCleanShutdown();

    // The entry file name of a buffer id.
    static QString entryFileName(const QString& id);

private:
    QString m_directory;
    QString m_entriesDirectory;
    QString m_sessionMarker;
    std::optional<QString> m_lastWriteError;
};

enum class RecoveryShutdownAction { preserveExistingJournal, snapshotCurrentBuffers, recordCleanShutdown };

namespace RecoveryShutdownPolicy {
RecoveryShutdownAction action(bool hasPendingRecovery, bool hasUnsavedBuffers);
} // namespace RecoveryShutdownPolicy

} // namespace cindral
