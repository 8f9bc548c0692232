// Retention: thinning a note's history to the policy, and aged orphans.
#include "History/NoteHistoryStore.h"

#include "History/NoteHistoryProcessState.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace cindral {

std::expected<int, NoteHistoryError> NoteHistoryStore::prune(const QString& relativePath) const
{
    QMutexLocker locker(&NoteHistoryProcessState::historyLock());
    const QString folder = historyFolder(relativePath);
    const ManifestLoad load = loadManifest(folder, relativePath);
    const auto* loaded = std::get_if<Manifest>(&load);
    if (!loaded)
        return 0;
    const Manifest manifest = *loaded;
    const NoteHistoryRetentionPolicy& policy = m_options.retention;

    QDateTime reference = now();
    if (!manifest.snapshots.isEmpty()) {
        QDateTime latest = manifest.snapshots.first().timestamp;
        for (const auto& s : manifest.snapshots)
            latest = std::max(latest, s.timestamp);
        reference = std::min(reference, latest);
    }
    const QDateTime cutoff = reference.addMSecs(-static_cast<qint64>(policy.maxAge * 1000.0));

    QList<NoteHistorySnapshot> known;
    QSet<QString> keep;
    for (const auto& s : manifest.snapshots) {
        if (s.hasUnrecognizedEvent())
            keep.insert(s.id); // never pruned, never counted
        else
            known.append(s);
    }

    QList<NoteHistorySnapshot> milestones;
    for (const auto& s : known) {
        if (NoteHistoryEvents::isMilestone(s.event) && (policy.keepMilestonesForever || s.timestamp >= cutoff))
            milestones.append(s);
    }
    if (policy.maxMilestoneSnapshots >= 1 && milestones.size() > policy.maxMilestoneSnapshots) {
        const NoteHistorySnapshot* firstCreation = nullptr;
        for (const auto& s : milestones) {
            if (s.event == NoteHistoryEvent::create && (!firstCreation || s.timestamp < firstCreation->timestamp))
                firstCreation = &s;
        }
        QList<NoteHistorySnapshot> newest = sortedSnapshots(milestones);
        std::reverse(newest.begin(), newest.end());
        newest = newest.mid(0, policy.maxMilestoneSnapshots);
        if (firstCreation) {
            const QString id = firstCreation->id;
            const bool present = std::any_of(newest.begin(), newest.end(), [&](const auto& s) { return s.id == id; });
            if (!present)
                newest.last() = *firstCreation;
        }
        milestones = newest;
    }

    QList<NoteHistorySnapshot> kept = milestones;
    QList<NoteHistorySnapshot> autosaves;
    for (const auto& s : sortedSnapshots(known)) {
        if (s.event == NoteHistoryEvent::autosave && s.timestamp >= cutoff)
            autosaves.append(s);
    }
    std::reverse(autosaves.begin(), autosaves.end());
    int keptAutosaves = 0;
    std::optional<QDateTime> lastKeptAutosave;
    for (const auto& s : autosaves) {
        if (policy.minAutosaveInterval > 0 && lastKeptAutosave
            && static_cast<double>(s.timestamp.msecsTo(*lastKeptAutosave)) / 1000.0 < policy.minAutosaveInterval)
            continue;
        kept.append(s);
        lastKeptAutosave = s.timestamp;
        if (++keptAutosaves >= policy.maxAutosaveSnapshots)
            break;
    }

    if (policy.maxBytesPerNote >= 1) {
        QSet<QString> keptIDs;
        for (const auto& s : kept)
            keptIDs.insert(s.id);
        QList<NoteHistorySnapshot> candidates;
        for (const auto& s : sortedSnapshots(known)) {
            if (keptIDs.contains(s.id))
                candidates.append(s);
        }
        std::reverse(candidates.begin(), candidates.end());
        QSet<QString> protectedIDs;
        for (const auto& s : candidates) {
            if (NoteHistoryEvents::isMilestone(s.event)) {
                protectedIDs.insert(s.id);
                break;
            }
        }
        for (const auto& s : candidates) {
            if (s.event == NoteHistoryEvent::autosave) {
                protectedIDs.insert(s.id);
                break;
            }
        }
        qint64 budget = policy.maxBytesPerNote;
        kept.clear();
        for (const auto& s : candidates) {
            const qint64 size = s.hasPlainContentFile() ? QFileInfo(QDir(folder).filePath(s.contentFile)).size() : 0;
            if (protectedIDs.contains(s.id) || budget >= size) {
                kept.append(s);
                budget -= size;
            }
        }
    }
    for (const auto& s : kept)
        keep.insert(s.id);

    QList<NoteHistorySnapshot> removed;
    Manifest pruned = manifest;
    pruned.snapshots.clear();
    for (const auto& s : manifest.snapshots) {
        if (keep.contains(s.id))
            pruned.snapshots.append(s);
        else
            removed.append(s);
    }
    if (!removed.isEmpty()) {
        if (auto written = writeManifest(pruned, folder); !written)
            return std::unexpected(NoteHistoryError::fileSystem(written.error()));
        QSet<QString> stillReferenced;
        for (const auto& s : pruned.snapshots)
            stillReferenced.insert(s.contentFile);
        for (const auto& s : removed) {
            if (s.hasPlainContentFile() && !stillReferenced.contains(s.contentFile))
                QFile::remove(QDir(folder).filePath(s.contentFile));
        }
    }
    removeExpiredOrphans(folder, pruned.snapshots, cutoff);
    return static_cast<int>(removed.size());
}

void NoteHistoryStore::removeExpiredOrphans(const QString& folder, const QList<NoteHistorySnapshot>& keeping,
                                            const QDateTime& cutoff) const
{
    if (m_options.isStaleLocalCopy(QDir(folder).filePath(QStringLiteral("manifest.json"))))
        return;
    if (!manifestConflictCopies(folder).isEmpty())
        return;
    // A quarantined manifest may still name these files: keep them until the
    // history has been rebuilt by hand.
    const QDir quarantine(QDir(folder).filePath(quarantineFolderName));
    if (quarantine.exists() && !quarantine.entryList({QStringLiteral("*.json")}, QDir::Files | QDir::Hidden).isEmpty())
        return;
    const QDateTime current = now();
    for (const OrphanFile& orphan : orphanContentFiles(folder, keeping)) {
        const QDateTime time = QDateTime::fromSecsSinceEpoch(orphan.milliseconds / 1000, Qt::UTC);
        if (time < cutoff && orphan.modifiedAt && orphan.modifiedAt->secsTo(current) >= 120)
            QFile::remove(orphan.path);
    }
}

} // namespace cindral
