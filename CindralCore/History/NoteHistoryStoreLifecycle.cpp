// Reading versions back, and following a note through renames, removal and locking.
#include "History/NoteHistoryStore.h"

#include "History/HistoryJson.h"
#include "History/NoteHistoryProcessState.h"
#include "Platform/UnicodeText.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace cindral {

std::expected<QString, NoteHistoryError> NoteHistoryStore::content(const NoteHistorySnapshot& snapshot,
                                                                   const QString& relativePath) const
{
    QMutexLocker locker(&NoteHistoryProcessState::historyLock());
    if (!snapshot.hasPlainContentFile())
        return std::unexpected(NoteHistoryError::fileSystem(QStringLiteral("Not a content file name: ") + snapshot.contentFile));
    QFile file(QDir(historyFolder(relativePath)).filePath(snapshot.contentFile));
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(NoteHistoryError::fileSystem(file.errorString()));
    const auto text = UnicodeText::decodeUtf8(file.readAll());
    if (!text)
        return std::unexpected(NoteHistoryError::fileSystem(QStringLiteral("The version is not UTF-8 text")));
    return *text;
}

std::expected<QString, NoteHistoryError> NoteHistoryStore::content(const QString& snapshotID, const QString& relativePath) const
{
    QMutexLocker locker(&NoteHistoryProcessState::historyLock());
    const ManifestLoad load = loadManifest(historyFolder(relativePath), relativePath);
    if (const auto* reason = std::get_if<NoteHistoryUnavailableReason>(&load))
        return std::unexpected(NoteHistoryError::historyUnavailable(*reason));
    if (const auto* manifest = std::get_if<Manifest>(&load)) {
        for (const NoteHistorySnapshot& s : manifest->snapshots) {
            if (s.id == snapshotID)
                return content(s, relativePath);
        }
    }
    return std::unexpected(NoteHistoryError::snapshotNotFound(snapshotID));
}

std::expected<void, NoteHistoryError> NoteHistoryStore::rename(const QString& fromRelativePath,
                                                               const QString& toRelativePath) const
{
    QMutexLocker locker(&NoteHistoryProcessState::historyLock());
    if (fromRelativePath == toRelativePath)
        return {};
    invalidateOperations(tokenKey(fromRelativePath));
    const QString source = historyFolder(fromRelativePath);
    if (!QFileInfo::exists(source))
        return {};
    const QString destination = historyFolder(toRelativePath);
    const QFileInfo existing(destination);
    if (existing.exists() || existing.isSymLink()) {
        const bool removed = existing.isDir() && !existing.isSymLink() ? QDir(destination).removeRecursively()
                                                                        : QFile::remove(destination);
        if (!removed)
            return std::unexpected(NoteHistoryError::fileSystem(QStringLiteral("Could not remove ") + destination));
    }
    if (!QDir().rename(source, destination))
        return std::unexpected(NoteHistoryError::fileSystem(QStringLiteral("Could not move %1 to %2").arg(source, destination)));
    const ManifestLoad load = loadManifest(destination, toRelativePath);
    if (const auto* manifest = std::get_if<Manifest>(&load)) {
        Manifest moved = *manifest;
        moved.relativePath = toRelativePath;
        if (auto written = writeManifest(moved, destination); !written)
            return std::unexpected(NoteHistoryError::fileSystem(written.error()));
    }
    return {};
}

std::expected<void, NoteHistoryError> NoteHistoryStore::removeHistory(const QString& relativePath) const
{
    QMutexLocker locker(&NoteHistoryProcessState::historyLock());
    invalidateOperations(tokenKey(relativePath));
    const QString folder = historyFolder(relativePath);
    if (QFileInfo::exists(folder) && !QDir(folder).removeRecursively())
        return std::unexpected(NoteHistoryError::fileSystem(QStringLiteral("Could not remove ") + folder));
    return {};
}

std::expected<void, NoteHistoryError> NoteHistoryStore::purgeHistoryForLock(const QString& relativePath) const
{
    QMutexLocker locker(&NoteHistoryProcessState::historyLock());
    if (auto removed = removeHistory(relativePath); !removed)
        return removed;
    const QString folder = historyFolder(relativePath);
    if (!QDir().mkpath(folder))
        return std::unexpected(NoteHistoryError::fileSystem(QStringLiteral("Could not create ") + folder));
    QString error;
    if (!HistoryJson::writeAtomically(QDir(folder).filePath(lockTombstoneFileName), lockTombstoneText.toUtf8(), &error))
        return std::unexpected(NoteHistoryError::fileSystem(error));
    return {};
}

std::expected<void, NoteHistoryError> NoteHistoryStore::clearLockTombstone(const QString& relativePath) const
{
    QMutexLocker locker(&NoteHistoryProcessState::historyLock());
    const QDir folder(historyFolder(relativePath));
    for (const QString& name : {lockTombstoneFileName, QLatin1Char('.') + lockTombstoneFileName + QStringLiteral(".icloud")}) {
        const QString path = folder.filePath(name);
        if (QFileInfo::exists(path) && !QFile::remove(path))
            return std::unexpected(NoteHistoryError::fileSystem(QStringLiteral("Could not remove ") + path));
    }
    if (folder.exists() && folder.isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        QDir().rmdir(folder.path());
    return {};
}

bool NoteHistoryStore::hasLockTombstone(const QString& relativePath) const
{
    QMutexLocker locker(&NoteHistoryProcessState::historyLock());
    return lockTombstoneExists(historyFolder(relativePath));
}

} // namespace cindral
