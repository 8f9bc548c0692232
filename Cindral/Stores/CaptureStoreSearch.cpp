// The two search boxes, and the sync conflicts, recovery items and iCloud
// probes of the active vault. Late results never replace newer ones.
#include "Stores/CaptureStore.h"

namespace {

// How long a full iCloud version scan of a vault counts as current.
constexpr qint64 icloudFullScanFreshSeconds = 45;

} // namespace

void CaptureStore::updateSearch(const std::function<void(SearchState&)>& change)
{
    SearchState next = m_search;
    change(next);
    assign(m_search, next, &CaptureStore::searchChanged);
}

uint64_t CaptureStore::beginGlobalSearch()
{
    const uint64_t generation = m_globalSearchRequestGate.begin();
    updateSearch([](SearchState& search) { search.isGlobalSearchRefreshing = true; });
    return generation;
}

uint64_t CaptureStore::beginMenuSearch()
{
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

void CaptureStore::updateSyncConflicts(const std::function<void(SyncConflictsState&)>& change)
{
    SyncConflictsState next = m_syncConflicts;
    change(next);
    assign(m_syncConflicts, next, &CaptureStore::syncConflictsChanged);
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
    updateSyncConflicts([&](SyncConflictsState& state) {
        ++state.icloudProbeGeneration;
        if (!fresh) {
            state.icloudFullScanVaultID = vaultID;
            state.icloudFullScanFreshUntil = current.addSecs(icloudFullScanFreshSeconds);
        }
    });
    return {m_syncConflicts.icloudProbeGeneration, !fresh};
}

bool CaptureStore::publishICloudProbe(quint64 generation, const QString& vaultID,
                                      const QList<SyncConflict>& icloudConflicts)
{
    Q_UNUSED(vaultID);
    if (generation != m_syncConflicts.icloudProbeGeneration)
        return false;
    updateSyncConflicts([&](SyncConflictsState& state) { state.icloudSyncConflicts = icloudConflicts; });
    return true;
}

void CaptureStore::resetSyncConflictsForNoVault()
{
    updateSyncConflicts([](SyncConflictsState& state) {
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
