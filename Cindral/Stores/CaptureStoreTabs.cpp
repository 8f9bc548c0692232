// Open editor tabs and focus requests, the selected note's conflict and
// export, and what the capture draft leaves around it.
#include "Stores/CaptureStore.h"

void CaptureStore::setDraftFlashbackSuggestion(const std::optional<cindral::FlashbackSuggestion>& suggestion)
{
    assign(m_captureDraft.draftFlashbackSuggestion, suggestion, &CaptureStore::captureDraftChanged);
}

void CaptureStore::setDraftCaptureSuggestions(const QList<cindral::CaptureSuggestion>& suggestions)
{
    assign(m_captureDraft.draftCaptureSuggestions, suggestions, &CaptureStore::captureDraftChanged);
    // An accepted suggestion lives only as long as the text that produced it.
    QSet<QString> current;
    for (const cindral::CaptureSuggestion& suggestion : suggestions)
        current.insert(suggestion.id());
    m_captureDraft.acceptedCaptureSuggestionIDs.intersect(current);
    emit captureDraftChanged();
}

void CaptureStore::setAcceptedCaptureSuggestionIDs(const QSet<QString>& ids)
{
    assign(m_captureDraft.acceptedCaptureSuggestionIDs, ids, &CaptureStore::captureDraftChanged);
}

void CaptureStore::setCaptureUndoRecord(const std::optional<CaptureUndoRecord>& record)
{
    assign(m_captureDraft.captureUndoRecord, record, &CaptureStore::captureDraftChanged);
}

void CaptureStore::setCaptureContextLinks(const QList<cindral::CaptureContextLink>& links)
{
    assign(m_captureDraft.captureContextLinks, links, &CaptureStore::captureDraftChanged);
}

void CaptureStore::setHasChosenCaptureRecipe(bool chosen)
{
    assign(m_captureDraft.hasChosenCaptureRecipe, chosen, &CaptureStore::captureDraftChanged);
}

void CaptureStore::setOpenMarkdownTabs(const QList<MarkdownEditorTab>& tabs)
{
    assign(m_editorTabs.openMarkdownTabs, tabs, &CaptureStore::editorTabsChanged);
}

void CaptureStore::setPendingMarkdownEditorFocusRequest(const std::optional<MarkdownEditorFocusRequest>& request)
{
    assign(m_editorTabs.pendingMarkdownEditorFocusRequest, request, &CaptureStore::editorTabsChanged);
}

void CaptureStore::setEditorLiveSelectionRange(const std::optional<EditorSelectionState::Range>& range)
{
    assign(m_editorTabs.editorLiveSelectionRange, range, &CaptureStore::editorTabsChanged);
}

void CaptureStore::setExternalMarkdownConflict(const std::optional<ExternalMarkdownConflict>& conflict)
{
    assign(m_saving.externalMarkdownConflict, conflict, &CaptureStore::savingChanged);
}

void CaptureStore::setNoteExportJob(const std::optional<NoteExportJob>& job)
{
    assign(m_saving.noteExportJob, job, &CaptureStore::savingChanged);
}

std::optional<MarkdownCompatibilitySuggestion> CaptureStore::cachedMarkdownCompatibilitySuggestion(const QString& vaultID) const
{
    const auto& cache = m_saving.markdownCompatibilitySuggestionCache;
    if (cache && cache->vaultID == vaultID && cache->indexRevision == m_vaults.vaultNoteIndexRevision)
        return cache->suggestion;
    return std::nullopt;
}

void CaptureStore::storeMarkdownCompatibilitySuggestion(const QString& vaultID,
                                                         const MarkdownCompatibilitySuggestion& suggestion)
{
    m_saving.markdownCompatibilitySuggestionCache =
        SavingState::MarkdownCompatibilitySuggestionCacheEntry{vaultID, m_vaults.vaultNoteIndexRevision, suggestion};
    publishMarkdownCompatibilitySuggestion();
}
