// The citation keys of the selected note, and the notebook's inferred use.
#include "Stores/CaptureStore.h"

#include "Research/CitationKeyScanner.h"

#include <QCoreApplication>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>
#include <QUrl>

namespace {

// The selected note's path; "" without one.
QString documentKey(const std::optional<VaultFileNode>& file)
{
    if (!file)
        return {};
    const QUrl url(file->url);
    return url.isLocalFile() ? url.toLocalFile() : file->url;
}

// Entries the memory style reads of the review period.
constexpr qsizetype memoryStyleEntryLimit = 10;

} // namespace

QStringList CaptureStore::citationOccurrences(const QSet<QString>& knownKeys)
{
    const cindral::CitationScanRequest request{documentKey(m_editorSelection.selectedMarkdownFile),
                                               m_editorSelection.selectedMarkdownTextRevision, knownKeys};
    const cindral::CitationScanState::Answer answer =
        m_citationScan.occurrences(request, m_editorSelection.selectedMarkdownText);
    if (answer.outcome != cindral::CitationScanState::Outcome::BackgroundStarted)
        return answer.occurrences;

    // A scan started earlier is not cancelled: its result meets publish's check.
    auto promise = std::make_shared<QPromise<QStringList>>();
    m_citationScanTask = promise->future();
    const quint64 serial = ++m_citationScanTaskSerial;
    QPointer<CaptureStore> weakStore(this);
    QThreadPool::globalInstance()->start([weakStore, promise, serial, request, text = m_editorSelection.selectedMarkdownText] {
        promise->start();
        QStringList found = cindral::CitationKeyScanner::scanCitationKeys(text, request.knownKeys);
        promise->addResult(found);
        promise->finish();
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weakStore, request, serial, found = std::move(found)] {
                if (!weakStore)
                    return;
                CaptureStore& store = *weakStore;
                if (store.m_citationScanTaskSerial == serial)
                    store.m_citationScanTask.reset();
                if (store.m_citationScan.publish(request, found, documentKey(store.m_editorSelection.selectedMarkdownFile),
                                                 store.m_editorSelection.selectedMarkdownTextRevision))
                    emit store.citationScanChanged();
            },
            Qt::QueuedConnection);
    });
    return answer.occurrences;
}

bool CaptureStore::isCitationScanCurrent() const
{
    return m_citationScan.isCurrent(documentKey(m_editorSelection.selectedMarkdownFile),
                                    m_editorSelection.selectedMarkdownTextRevision);
}

std::optional<SelectedCitationScan> CaptureStore::selectedCitationScanCache() const
{
    const auto& cache = m_citationScan.cache();
    if (!cache)
        return std::nullopt;
    return SelectedCitationScan{cache->request.documentKey, cache->request.textRevision, cache->request.knownKeys,
                                cache->occurrences};
}

void CaptureStore::refreshSuggestedMemoryStyle(const std::optional<QString>& extraText,
                                               const QList<cindral::EntryTag>& extraTags)
{
    QStringList texts;
    QList<cindral::EntryTag> tags;
    if (extraText)
        texts.append(*extraText);
    const QList<cindral::MarkdownEntry>& entries = m_review.reviewEntries;
    for (qsizetype i = 0; i < std::min(entries.size(), memoryStyleEntryLimit); ++i) {
        texts.append(entries[i].text);
        tags.append(entries[i].tags);
    }
    tags.append(extraTags);
    assign(m_suggestedMemoryStyle, cindral::TarvelMemoryStyles::inferred(texts, tags),
           &CaptureStore::suggestedMemoryStyleChanged);
}
