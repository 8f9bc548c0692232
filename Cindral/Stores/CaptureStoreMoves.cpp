// Moves and renames in flight: the Move-to picker, the undo receipt, moves
// shared by concurrent requests and the link scans of renames.
#include "Stores/CaptureStore.h"

#include "Services/VaultMoveIdentityTracker.h"

#include <QFutureWatcher>

void CaptureStore::setVaultMoveDestinationCatalog(const QString& vaultID,
                                                  const std::optional<VaultMoveDestinationCatalog>& catalog)
{
    assignEntry(m_starred.vaultMoveDestinationCatalogsByVaultID, vaultID, catalog, &CaptureStore::starredChanged);
}

void CaptureStore::setMovePickerRequest(const std::optional<MovePickerRequest>& request)
{
    // The picker re-reads the request even when it is the same one again.
    m_starred.movePickerRequest = request;
    emit starredChanged();
}

void CaptureStore::setMoveReceipt(const std::optional<VaultMoveReceipt>& receipt)
{
    m_starred.moveReceipt = receipt;
    emit starredChanged();
}

void CaptureStore::dismissMoveReceipt()
{
    if (m_starred.moveReceipt && m_starred.moveReceipt->identityTrackerToken)
        VaultMoveIdentityTracker::shared().untrack(*m_starred.moveReceipt->identityTrackerToken);
    setMoveReceipt(std::nullopt);
}

void CaptureStore::whenMoveEnds(const QFuture<VaultFileMoveOutcome>& task, std::function<void()> cleanup)
{
    auto* watcher = new QFutureWatcher<VaultFileMoveOutcome>(this);
    connect(watcher, &QFutureWatcher<VaultFileMoveOutcome>::finished, this, [watcher, cleanup = std::move(cleanup)] {
        cleanup();
        watcher->deleteLater();
    });
    watcher->setFuture(task);
}

std::expected<QFuture<VaultFileMoveOutcome>, QString> CaptureStore::joinOrStartMoveFlight(
    const QString& sourceKey, const QString& destinationKey, const MoveTaskStarter& start)
{
    if (const auto flight = m_moveBookkeeping.vaultFileMoveFlights.constFind(sourceKey);
        flight != m_moveBookkeeping.vaultFileMoveFlights.constEnd()) {
        if (flight->destinationKey == destinationKey)
            return flight->task;
        return std::unexpected(QStringLiteral("This file is already moving to another folder."));
    }
    VaultFileMoveFlight flight;
    flight.destinationKey = destinationKey;
    const QUuid id = flight.id;
    m_moveBookkeeping.vaultFileMoveFlights.insert(sourceKey, flight);
    const QFuture<VaultFileMoveOutcome> task = start();
    m_moveBookkeeping.vaultFileMoveFlights[sourceKey].task = task;
    whenMoveEnds(task, [this, sourceKey, id] {
        auto& flights = m_moveBookkeeping.vaultFileMoveFlights;
        if (const auto ended = flights.constFind(sourceKey); ended != flights.constEnd() && ended->id == id)
            flights.remove(sourceKey);
    });
    return task;
}

std::expected<QFuture<VaultFileMoveOutcome>, QString> CaptureStore::submitMove(const QString& sourceKey,
                                                                              const QString& destinationKey,
                                                                              const MoveTaskStarter& start)
{
    MoveBookkeeping& moves = m_moveBookkeeping;
    if (m_starred.isMoveSubmissionActive && moves.activeMoveSubmissionTask) {
        if (moves.activeMoveSubmissionSourceKey == sourceKey && moves.activeMoveSubmissionDestinationKey == destinationKey)
            return *moves.activeMoveSubmissionTask;
        return std::unexpected(QStringLiteral("Another move is still in progress."));
    }
    const QUuid id = QUuid::createUuid();
    moves.activeMoveSubmissionID = id;
    moves.activeMoveSubmissionSourceKey = sourceKey;
    moves.activeMoveSubmissionDestinationKey = destinationKey;
    setMoveSubmissionActive(true);
    const QFuture<VaultFileMoveOutcome> task = start();
    moves.activeMoveSubmissionTask = task;
    whenMoveEnds(task, [this, id] {
        MoveBookkeeping& ended = m_moveBookkeeping;
        if (ended.activeMoveSubmissionID != id)
            return;
        ended.activeMoveSubmissionID.reset();
        ended.activeMoveSubmissionSourceKey.reset();
        ended.activeMoveSubmissionDestinationKey.reset();
        ended.activeMoveSubmissionTask.reset();
        setMoveSubmissionActive(false);
    });
    return task;
}

void CaptureStore::trackRenameScan(const QString& noteKey, QFuture<void> task)
{
    auto& scans = m_moveBookkeeping.pendingRenameScans;
    if (const auto running = scans.find(noteKey); running != scans.end())
        running->task.cancel();
    const QUuid id = QUuid::createUuid();
    scans.insert(noteKey, MoveBookkeeping::PendingRenameScan{id, task});
    auto* watcher = new QFutureWatcher<void>(this);
    connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher, noteKey, id] {
        auto& pending = m_moveBookkeeping.pendingRenameScans;
        if (const auto ended = pending.constFind(noteKey); ended != pending.constEnd() && ended->id == id)
            pending.remove(noteKey);
        watcher->deleteLater();
    });
    watcher->setFuture(task);
}

// --- the system search index

void CaptureStore::setSpotlightIndexer(SpotlightIndexer indexer)
{
    m_spotlightIndexer = std::move(indexer);
}

QList<VaultNoteIndexEntry> CaptureStore::updateSpotlightIndex()
{
    if (!m_spotlightIndexer)
        return {};
    QList<VaultNoteIndexEntry> changed;
    for (const QList<VaultNoteIndexEntry>& notes : std::as_const(m_vaults.vaultNoteIndexByVaultID)) {
        for (const VaultNoteIndexEntry& note : notes) {
            const auto handed = m_lastSpotlightIndexState.constFind(note.url);
            if (handed != m_lastSpotlightIndexState.constEnd() && *handed == note.modifiedAt)
                continue;
            m_lastSpotlightIndexState.insert(note.url, note.modifiedAt);
            changed.append(note);
        }
    }
    if (!changed.isEmpty())
        m_spotlightIndexer(changed);
    return changed;
}

QList<VaultNoteIndexEntry> CaptureStore::rebuildSpotlightIndex()
{
    m_lastSpotlightIndexState.clear();
    return updateSpotlightIndex();
}
