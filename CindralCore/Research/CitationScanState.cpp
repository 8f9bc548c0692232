#include "Research/CitationScanState.h"

#include "Research/CitationKeyScanner.h"

namespace cindral {

CitationScanState::Answer CitationScanState::occurrences(const CitationScanRequest& current, const QString& text)
{
    if (m_cache && m_cache->request == current)
        return {m_cache->occurrences, Outcome::Cached};

    if (CitationKeyScanner::scansInBackground(text)) {
        if (m_inFlight == current)
            return {{}, Outcome::BackgroundRunning};
        // An earlier scan is not cancelled; its result meets publish's check.
        m_inFlight = current;
        ++m_scanCount;
        return {{}, Outcome::BackgroundStarted};
    }

    ++m_scanCount;
    QStringList found = CitationKeyScanner::scanCitationKeys(text, current.knownKeys);
    m_cache = Finished{current, found};
    return {std::move(found), Outcome::Scanned};
}

bool CitationScanState::publish(const CitationScanRequest& scanned, QStringList occurrences,
                                const QString& currentDocumentKey, std::uint64_t currentTextRevision)
{
    ++m_publishCount;
    if (m_inFlight == scanned)
        m_inFlight.reset();
    if (scanned.documentKey != currentDocumentKey || scanned.textRevision != currentTextRevision) {
        ++m_dropCount;
        return false;
    }
    m_cache = Finished{scanned, std::move(occurrences)};
    ++m_revision;
    return true;
}

bool CitationScanState::isCurrent(const QString& currentDocumentKey, std::uint64_t currentTextRevision) const
{
    return m_cache && m_cache->request.documentKey == currentDocumentKey
        && m_cache->request.textRevision == currentTextRevision;
}

} // namespace cindral
