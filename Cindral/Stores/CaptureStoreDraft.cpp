// What a change of the capture draft looks for: an earlier related entry
// and the suggestions in the draft text.
#include "Stores/CaptureStore.h"

#include "Capture/CaptureSuggestionEngine.h"
#include "Platform/UnicodeText.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

namespace {

// Shorter drafts say too little to find a related entry.
constexpr qsizetype flashbackMinimumLength = 18;

} // namespace

void CaptureStore::setDraftFlashbackFinder(DraftFlashbackFinder finder)
{
    m_draftFlashbackFinder = std::move(finder);
}

void CaptureStore::setDraftSuggestionFinder(DraftSuggestionFinder finder)
{
    m_draftSuggestionFinder = std::move(finder);
}

void CaptureStore::refreshDraftFlashback()
{
    // A newer draft makes every search still running stale.
    const quint64 generation = ++m_draftFlashbackGeneration;
    const QString trimmed = cindral::UnicodeText::trimmedWhitespaceAndNewlines(m_captureDraft.draft);
    if (m_review.reviewEntries.isEmpty() || cindral::UnicodeText::graphemeCount(trimmed) < flashbackMinimumLength) {
        setDraftFlashbackSuggestion(std::nullopt);
        return;
    }
    DraftFlashbackFinder finder = m_draftFlashbackFinder;
    if (!finder) {
        finder = [engine = m_flashbackFinder](const QString& text, const QList<cindral::MarkdownEntry>& entries,
                                              const QDateTime& at) { return engine.suggestion(text, entries, at); };
    }
    QPointer<CaptureStore> weakStore(this);
    QThreadPool::globalInstance()->start(
        [weakStore, generation, finder = std::move(finder), trimmed, entries = m_review.reviewEntries,
         current = now()] {
            std::optional<cindral::FlashbackSuggestion> suggestion = finder(trimmed, entries, current);
            // The application object outlives the store, so the hop is always safe.
            QMetaObject::invokeMethod(
                QCoreApplication::instance(),
                [weakStore, generation, suggestion = std::move(suggestion)] {
                    if (weakStore && weakStore->m_draftFlashbackGeneration == generation)
                        weakStore->setDraftFlashbackSuggestion(suggestion);
                },
                Qt::QueuedConnection);
        });
}

void CaptureStore::refreshDraftCaptureSuggestions()
{
    const QDateTime current = now();
    setDraftCaptureSuggestions(m_draftSuggestionFinder
                                   ? m_draftSuggestionFinder(m_captureDraft.draft, current)
                                   : cindral::CaptureSuggestionEngine().suggestions(m_captureDraft.draft, current));
}
