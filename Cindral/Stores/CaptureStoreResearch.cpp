// The research library and citation flow, documents shown instead of a note,
// integrity and contradiction scans, and export and share-pack choices.
#include "Stores/CaptureStore.h"

#include "Services/VaultIndexServiceCore.h"

#include <QTimer>

void CaptureStore::updateResearch(const std::function<void(ResearchState&)>& change)
{
    modify(m_research, change, &CaptureStore::researchChanged);
}

void CaptureStore::publishWatchedResearchSync(const ResearchWatchedSyncPayload& payload)
{
    updateResearch([&](ResearchState& research) {
        research.researchLibraryConfiguration = payload.configuration;
        research.researchLibrarySyncState = payload.syncState;
        research.researchSources = payload.sources;
        research.researchDuplicateCiteKeys = payload.duplicateCiteKeys;
    });
    QStringList changed;
    for (const QUrl& url : payload.changedPaths) {
        if (url.isLocalFile())
            changed.append(url.toLocalFile());
    }
    if (!changed.isEmpty() && m_activeIndexedVault)
        VaultIndexServiceCore::shared()->scheduleDeltaUpdate(*m_activeIndexedVault, changed);
}

bool CaptureStore::isLastResearchReferencesExportCurrent() const
{
    return m_research.lastResearchReferencesExportURL && m_research.lastResearchReferencesExportSourceSnapshot
        && *m_research.lastResearchReferencesExportSourceSnapshot == m_research.researchSources;
}

void CaptureStore::updateDocuments(const std::function<void(DocumentsState&)>& change)
{
    modify(m_documents, change, &CaptureStore::documentsChanged);
}

void CaptureStore::requestStartHereChecklistPresentation()
{
    updateDocuments([](DocumentsState& documents) {
        documents.pendingStartHereChecklistPresentationRequest = QUuid::createUuid();
    });
}

void CaptureStore::requestFirstCitedAnswerTourPresentation()
{
    updateDocuments([](DocumentsState& documents) {
        documents.pendingFirstCitedAnswerTourPresentationRequest = QUuid::createUuid();
    });
}

void CaptureStore::updateIntegrity(const std::function<void(IntegrityState&)>& change)
{
    modify(m_integrity, change, &CaptureStore::integrityChanged);
}

void CaptureStore::updateExports(const std::function<void(ExportsState&)>& change)
{
    modify(m_exports, change, &CaptureStore::exportsChanged);
}

void CaptureStore::setSharePackIncludesProseAnalysis(bool included)
{
    const bool wasIncluded = m_exports.sharePackIncludesProseAnalysis;
    assign(m_exports.sharePackIncludesProseAnalysis, included, &CaptureStore::exportsChanged);
    if (!wasIncluded && included && m_vaults.folderURL)
        requestVaultProseReport();
}

void CaptureStore::requestVaultProseReport()
{
    // The waiting request is cancelled by deleting its carrier.
    delete m_vaultProseReportRequest.data();
    auto* request = new QObject(this);
    m_vaultProseReportRequest = request;
    QTimer::singleShot(0, request, [this, request] {
        request->deleteLater();
        emit vaultProseReportRequested();
        computeVaultProseReport();
    });
}
