// Recording snapshots: duplicate skipping, autosave coalescing, operation tokens.
#include "History/NoteHistoryStore.h"

#include "History/HistoryJson.h"
#include "History/NoteHistoryDiff.h"
#include "History/NoteHistoryProcessState.h"
#include "History/TrustLedger.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace cindral {

std::expected<std::optional<NoteHistorySnapshot>, NoteHistoryError> NoteHistoryStore::record(const RecordRequest& request) const
{
    QMutexLocker locker(&NoteHistoryProcessState::historyLock());
    if (request.operationToken && *request.operationToken != operationToken(request.relativePath))
        return std::unexpected(NoteHistoryError::operationInvalidated());

    const QString folder = historyFolder(request.relativePath);
    if (lockTombstoneExists(folder))
        return std::unexpected(NoteHistoryError::historyUnavailable(NoteHistoryUnavailableReason::locked()));
    if (!QDir().mkpath(folder))
        return std::unexpected(NoteHistoryError::fileSystem(QStringLiteral("Could not create ") + folder));

    const ManifestLoad load = loadManifest(folder, request.relativePath);
    if (const auto* reason = std::get_if<NoteHistoryUnavailableReason>(&load))
        return std::unexpected(NoteHistoryError::historyUnavailable(*reason));
    Manifest manifest = std::holds_alternative<Manifest>(load) ? std::get<Manifest>(load) : Manifest{};
    manifest.relativePath = request.relativePath;

    const QString hash = TrustLedger::sha256Hex(request.content);
    QList<NoteHistorySnapshot> newestFirst = sortedSnapshots(manifest.snapshots);
    std::reverse(newestFirst.begin(), newestFirst.end());
    const NoteHistorySnapshot* latest = newestFirst.isEmpty() ? nullptr : &newestFirst.first();
    const std::optional<QString> latestText = latest ? readContentFile(folder, *latest) : std::nullopt;

    // Duplicates write nothing.
    const NoteHistoryEvent event = request.event;
    if ((event == NoteHistoryEvent::autosave || event == NoteHistoryEvent::imageInsert) && latestText
        && *latestText == request.content)
        return std::optional<NoteHistorySnapshot>();
    if (event == NoteHistoryEvent::externalConflict) {
        for (const NoteHistorySnapshot& s : newestFirst) {
            if (s.event != NoteHistoryEvent::externalConflict || s.hasUnrecognizedEvent())
                continue;
            const bool same = s.contentHash ? *s.contentHash == hash : readContentFile(folder, s) == request.content;
            if (same)
                return std::optional<NoteHistorySnapshot>();
        }
    }

    const auto side = event == NoteHistoryEvent::externalConflict ? request.conflictSide : std::nullopt;
    const QDateTime date = (request.at ? *request.at : now()).toUTC();
    const double since = latest ? static_cast<double>(latest->timestamp.msecsTo(date)) / 1000.0 : -1.0;
    const QByteArray bytes = request.content.toUtf8();
    const QString writerKeyText = writerKey(request.relativePath);
    auto& lastByWriter = NoteHistoryProcessState::lastSnapshotIDByWriter();
    const double window = m_options.retention.autosaveCoalesceWindow;

    qsizetype position = -1;
    if (latest) {
        for (qsizetype i = 0; i < manifest.snapshots.size(); ++i) {
            if (manifest.snapshots[i].id == latest->id) {
                position = i;
                break;
            }
        }
    }
    const bool coalesce = event == NoteHistoryEvent::autosave && window > 0 && latest
        && latest->event == NoteHistoryEvent::autosave && !latest->hasUnrecognizedEvent() && !latest->isRecovered
        && latest->hasPlainContentFile() && lastByWriter.value(writerKeyText) == latest->id && since >= 0
        && since < window && position >= 0;

    if (coalesce) {
        const std::optional<QString> previousText =
            newestFirst.size() > 1 ? readContentFile(folder, newestFirst[1]) : std::nullopt;
        // The merged text goes to a new file; the old one is removed only once
        // the manifest no longer names it, so a crash never loses a version.
        const QString newContentFile = makeSnapshotID(date) + QStringLiteral(".md");
        QString error;
        if (!HistoryJson::writeAtomically(QDir(folder).filePath(newContentFile), bytes, &error))
            return std::unexpected(NoteHistoryError::fileSystem(error));
        NoteHistorySnapshot merged = *latest;
        merged.event = NoteHistoryEvent::autosave;
        merged.timestamp = date;
        merged.aiGenerated = latest->aiGenerated || request.aiGenerated;
        merged.contentFile = newContentFile;
        merged.byteCount = bytes.size();
        merged.changeSummary = NoteHistoryDiff::summary(previousText, request.content, NoteHistoryEvent::autosave);
        merged.unrecognizedEventRawValue.reset();
        merged.contentHash = hash;
        merged.isRecovered = false;
        const QString oldContentFile = latest->contentFile;
        manifest.snapshots[position] = merged;
        if (auto written = writeManifest(manifest, folder); !written)
            return std::unexpected(NoteHistoryError::fileSystem(written.error()));
        QFile::remove(QDir(folder).filePath(oldContentFile));
        lastByWriter.insert(writerKeyText, merged.id);
        if (auto pruned = prune(request.relativePath); !pruned)
            return std::unexpected(pruned.error());
        return std::optional<NoteHistorySnapshot>(merged);
    }

    NoteHistorySnapshot snapshot;
    snapshot.id = makeSnapshotID(date);
    snapshot.contentFile = snapshot.id + QStringLiteral(".md");
    QString error;
    if (!HistoryJson::writeAtomically(QDir(folder).filePath(snapshot.contentFile), bytes, &error))
        return std::unexpected(NoteHistoryError::fileSystem(error));
    snapshot.event = event;
    snapshot.label = request.label.value_or(NoteHistoryEvents::defaultLabel(event));
    snapshot.timestamp = date;
    snapshot.aiGenerated = request.aiGenerated;
    snapshot.byteCount = bytes.size();
    snapshot.changeSummary = NoteHistoryDiff::summary(latestText, request.content, event);
    snapshot.deviceID = m_options.deviceID;
    snapshot.parentContentHash = request.parentContentHash;
    snapshot.contentHash = hash;
    snapshot.conflictSide = side;
    manifest.snapshots.append(snapshot);
    if (auto written = writeManifest(manifest, folder); !written)
        return std::unexpected(NoteHistoryError::fileSystem(written.error()));
    lastByWriter.insert(writerKeyText, snapshot.id);
    if (auto pruned = prune(request.relativePath); !pruned)
        return std::unexpected(pruned.error());
    return std::optional<NoteHistorySnapshot>(snapshot);
}

} // namespace cindral
