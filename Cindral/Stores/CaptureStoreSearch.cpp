// The two search boxes, and the sync conflicts, recovery items and iCloud
// probes of the active vault. Late results never replace newer ones.
#include "Stores/CaptureStore.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace {

// How long a full iCloud version scan of a vault counts as current.
constexpr qint64 icloudFullScanFreshSeconds = 45;

} // namespace

void CaptureStore::updateSearch(const std::function<void(SearchState&)>& change)
{
    modify(m_search, change, &CaptureStore::searchChanged);
}

uint64_t CaptureStore::beginGlobalSearch()
{
    if (m_globalSearchCancel)
        m_globalSearchCancel->store(true);
    m_globalSearchCancel.reset();
    const uint64_t generation = m_globalSearchRequestGate.begin();
    updateSearch([](SearchState& search) { search.isGlobalSearchRefreshing = true; });
    return generation;
}

uint64_t CaptureStore::beginMenuSearch()
{
    if (m_menuSearchCancel)
        m_menuSearchCancel->store(true);
    m_menuSearchCancel.reset();
    const uint64_t generation = m_menuSearchRequestGate.begin();
    updateSearch([](SearchState& search) { search.isMenuSearchRefreshing = true; });
    return generation;
}

bool CaptureStore::publishGlobalSearch(uint64_t generation, const GlobalSearchOutcome& outcome)
{
    if (!m_globalSearchRequestGate.accepts(generation))
        return false;
    updateSearch([&](SearchState& search) {
        search.globalSearchResults = outcome.results;
        search.globalSearchOutcome = outcome;
        search.isGlobalSearchRefreshing = false;
    });
    return true;
}

bool CaptureStore::publishMenuSearch(uint64_t generation, const GlobalSearchOutcome& outcome)
{
    if (!m_menuSearchRequestGate.accepts(generation))
        return false;
    updateSearch([&](SearchState& search) {
        search.menuSearchResults = outcome.results;
        search.menuSearchOutcome = outcome;
        search.isMenuSearchRefreshing = false;
    });
    return true;
}

void CaptureStore::setGlobalSearchRunner(GlobalSearchRunner runner)
{
    m_globalSearchRunner = std::move(runner);
}

void CaptureStore::runSearch(SearchBox box)
{
    const bool global = box == SearchBox::global;
    const QString query = (global ? m_search.globalSearchQuery : m_search.menuSearchQuery).trimmed();
    const uint64_t generation = global ? beginGlobalSearch() : beginMenuSearch();
    const auto publish = [global](CaptureStore& store, uint64_t token, const GlobalSearchOutcome& outcome) {
        return global ? store.publishGlobalSearch(token, outcome) : store.publishMenuSearch(token, outcome);
    };
    if (query.size() < 2) {
        publish(*this, generation, GlobalSearchOutcome::idle());
        return;
    }
    if (!m_globalSearchRunner) {
        publish(*this, generation, GlobalSearchOutcome{});
        return;
    }
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    (global ? m_globalSearchCancel : m_menuSearchCancel) = cancelled;
    QPointer<CaptureStore> weak(this);
    QThreadPool::globalInstance()->start([weak, runner = m_globalSearchRunner, query, vaults = m_vaults.vaults,
                                          cancelled, generation, publish] {
        const GlobalSearchOutcome outcome = runner(query, vaults, [cancelled] { return cancelled->load(); });
        if (cancelled->load())
            return;
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak, outcome, generation, publish] {
                if (weak)
                    publish(*weak, generation, outcome);
            },
            Qt::QueuedConnection);
    });
}

void CaptureStore::rerunActiveSearches()
{
    updateSearch([](SearchState& search) { ++search.searchRevision; });
    runSearch(SearchBox::global);
    runSearch(SearchBox::menu);
}

void CaptureStore::updateSyncConflicts(const std::function<void(SyncConflictsState&)>& change)
{
    modify(m_syncConflicts, change, &CaptureStore::syncConflictsChanged);
}

quint64 CaptureStore::beginSyncConflictRefresh()
{
    updateSyncConflicts([](SyncConflictsState& state) { ++state.syncConflictReviewGeneration; });
    return m_syncConflicts.syncConflictReviewGeneration;
}

bool CaptureStore::publishSyncConflicts(quint64 generation, const QList<SyncConflict>& patternConflicts,
                                        const QList<SyncRecoveryItem>& recoveryItems)
{
    if (generation != m_syncConflicts.syncConflictReviewGeneration)
        return false;
    updateSyncConflicts([&](SyncConflictsState& state) {
        // Pairs the user confirmed stay listed while the scan still finds them.
        QList<SyncConflict> conflicts = patternConflicts;
        for (const SyncConflict& confirmed : std::as_const(state.confirmedSyncConflictPairs)) {
            if (!conflicts.contains(confirmed))
                conflicts.append(confirmed);
        }
        state.patternSyncConflicts = conflicts;
        QList<SyncRecoveryItem> items;
        for (const SyncRecoveryItem& item : recoveryItems) {
            if (!state.dismissedSyncRecoveryItemIDs.contains(item.dismissalID()))
                items.append(item);
        }
        state.syncRecoveryItems = items;
    });
    return true;
}

CaptureStore::ICloudProbe CaptureStore::beginICloudProbe(const QString& vaultID)
{
    const QDateTime current = now();
    const bool fresh = m_syncConflicts.icloudFullScanVaultID == vaultID
        && m_syncConflicts.icloudFullScanFreshUntil.isValid() && current < m_syncConflicts.icloudFullScanFreshUntil;
    if (m_syncConflicts.icloudProbeTask)
        m_syncConflicts.icloudProbeTask->cancel();
    updateSyncConflicts([&](SyncConflictsState& state) {
        ++state.icloudProbeGeneration;
        state.icloudProbeTask.reset();
    });
    return {m_syncConflicts.icloudProbeGeneration, !fresh};
}

void CaptureStore::setICloudProbeTask(QFuture<void> task)
{
    m_syncConflicts.icloudProbeTask = std::move(task);
}

bool CaptureStore::publishICloudProbe(const ICloudProbe& probe, const QString& vaultID,
                                      const QList<SyncConflict>& icloudConflicts)
{
    if (probe.generation != m_syncConflicts.icloudProbeGeneration)
        return false;
    // Only a full scan that finished counts as current: one replaced midway
    // leaves the next probe to scan in full again.
    const QDateTime current = now();
    updateSyncConflicts([&](SyncConflictsState& state) {
        state.icloudSyncConflicts = icloudConflicts;
        state.icloudProbeTask.reset();
        if (probe.fullScan) {
            state.icloudFullScanVaultID = vaultID;
            state.icloudFullScanFreshUntil = current.addSecs(icloudFullScanFreshSeconds);
        }
    });
    return true;
}

void CaptureStore::confirmSyncConflictPair(const SyncConflict& conflict)
{
    updateSyncConflicts([&](SyncConflictsState& state) {
        if (!state.confirmedSyncConflictPairs.contains(conflict))
            state.confirmedSyncConflictPairs.append(conflict);
        if (!state.patternSyncConflicts.contains(conflict))
            state.patternSyncConflicts.append(conflict);
    });
}

void CaptureStore::resetSyncConflictsForNoVault()
{
    if (m_syncConflicts.icloudProbeTask)
        m_syncConflicts.icloudProbeTask->cancel();
    updateSyncConflicts([](SyncConflictsState& state) {
        state.icloudProbeTask.reset();
        ++state.syncConflictReviewGeneration;
        ++state.icloudProbeGeneration;
        state.icloudFullScanVaultID.reset();
        state.icloudFullScanFreshUntil = {};
        state.patternSyncConflicts.clear();
        state.icloudSyncConflicts.clear();
        state.syncRecoveryItems.clear();
    });
}

void CaptureStore::dismissSyncRecoveryItem(const SyncRecoveryItem& item)
{
    updateSyncConflicts([&](SyncConflictsState& state) {
        state.dismissedSyncRecoveryItemIDs.insert(item.dismissalID());
        state.syncRecoveryItems.removeIf(
            [&](const SyncRecoveryItem& listed) { return listed.dismissalID() == item.dismissalID(); });
    });
}
