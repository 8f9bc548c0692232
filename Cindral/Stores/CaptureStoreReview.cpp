// The review period and its summaries, the Rovovezuv period, AI Review and
// the writing assistant.
#include "Stores/CaptureStore.h"

#include "Stores/RovovezuvWorkspaceController.h"

namespace {

RovovezuvDisplayMode displayMode(ReviewScope scope)
{
    switch (scope) {
    case ReviewScope::today:
        return RovovezuvDisplayMode::today;
    case ReviewScope::week:
        return RovovezuvDisplayMode::week;
    case ReviewScope::month:
        return RovovezuvDisplayMode::month;
    }
    return RovovezuvDisplayMode::month;
}

} // namespace

void CaptureStore::setReviewScope(ReviewScope scope)
{
    if (!assign(m_review.reviewScope, scope, &CaptureStore::reviewChanged))
        return;
    // The flag is up while the other direction aligns the two periods.
    if (!m_review.isSynchronizingTemporalFocus)
        assign(m_review.rovovezuvDisplayMode, displayMode(scope), &CaptureStore::reviewChanged);
    refreshReview(false);
}

void CaptureStore::setRovovezuvWorkspacePresented(bool presented)
{
    const bool wasPresented = m_review.isRovovezuvWorkspacePresented;
    assign(m_review.isRovovezuvWorkspacePresented, presented, &CaptureStore::reviewChanged);
    if (wasPresented && !presented)
        rovovezuvController().workspaceDidClose();
}

RovovezuvWorkspaceController& CaptureStore::rovovezuvController()
{
    if (!m_rovovezuvController)
        m_rovovezuvController = std::make_unique<RovovezuvWorkspaceController>(*this);
    return *m_rovovezuvController;
}

void CaptureStore::setLensRows(const QList<cindral::TarvelLensRow>& rows)
{
    assign(m_review.lensRows, rows, &CaptureStore::reviewChanged);
}

void CaptureStore::setLensRefreshing(bool refreshing)
{
    assign(m_review.isLensRefreshing, refreshing, &CaptureStore::reviewChanged);
}

void CaptureStore::setKnowledgeMapSnapshot(const std::optional<cindral::KnowledgeMapSnapshot>& snapshot)
{
    assign(m_review.knowledgeMapSnapshot, snapshot, &CaptureStore::reviewChanged);
}

void CaptureStore::updateReview(const std::function<void(ReviewState&)>& change)
{
    modify(m_review, change, &CaptureStore::reviewChanged);
}

void CaptureStore::applyReviewRefresh(const ReviewRefreshPayload& payload)
{
    updateReview([&](ReviewState& review) {
        review.reviewEntries = payload.reviewEntries;
        review.latestReviewSummary = payload.latestReviewSummary;
        review.latestReviewRetrospective = payload.latestReviewRetrospective;
        review.latestMonthSummary = payload.latestMonthSummary;
        review.latestMonthlyRetrospective = payload.latestMonthlyRetrospective;
    });
    setDraftFlashbackSuggestion(payload.draftFlashbackSuggestion);
    updateAIAssist([&](AIAssistState& assist) { assist.reviewGenerationSource = payload.reviewGenerationSource; });
    refreshSuggestedMemoryStyle();
}

void CaptureStore::applyMonthlyRetroWrite(const MonthlyRetroWritePayload& payload)
{
    updateReview([&](ReviewState& review) {
        review.latestMonthSummary = payload.latestMonthSummary;
        review.latestMonthlyRetrospective = payload.latestMonthlyRetrospective;
    });
    updateAIAssist([&](AIAssistState& assist) { assist.reviewGenerationSource = payload.reviewGenerationSource; });
    setLastFileURL(payload.fileURL);
}

void CaptureStore::updateAIAssist(const std::function<void(AIAssistState&)>& change)
{
    modify(m_aiAssist, change, &CaptureStore::aiAssistChanged);
}

void CaptureStore::setAIReviewUndoSnapshot(const std::optional<AIReviewUndoSnapshot>& snapshot)
{
    m_aiAssist.aiReviewUndoSnapshot = snapshot;
    emit aiAssistChanged();
}

void CaptureStore::setWritingAssistantUndoSnapshot(const std::optional<WritingAssistantUndoSnapshot>& snapshot)
{
    m_aiAssist.writingAssistantUndoSnapshot = snapshot;
    emit aiAssistChanged();
}

void CaptureStore::setAIReviewTask(const std::optional<cindral::TaskHandle>& task)
{
    assign(m_aiAssist.aiReviewTask, task, &CaptureStore::aiAssistChanged);
}

bool CaptureStore::canUndoAIReview() const
{
    const auto& snapshot = m_aiAssist.aiReviewUndoSnapshot;
    return snapshot && snapshot->tabID == m_editorSelection.selectedMarkdownTabID;
}

bool CaptureStore::canUndoWritingAssistant() const
{
    const auto& snapshot = m_aiAssist.writingAssistantUndoSnapshot;
    return snapshot && snapshot->tabID == m_editorSelection.selectedMarkdownTabID;
}

void CaptureStore::undoAIReview()
{
    if (!canUndoAIReview()) {
        updateAIAssist([](AIAssistState& assist) { assist.aiReviewStatusMessage = QStringLiteral("Nothing to undo."); });
        return;
    }
    const AIReviewUndoSnapshot snapshot = *m_aiAssist.aiReviewUndoSnapshot;
    setSelectedMarkdownText(snapshot.text);
    updateAIAssist([&](AIAssistState& assist) { assist.aiReviewSuggestions = snapshot.suggestions; });
    setAIReviewUndoSnapshot(std::nullopt);
    updateAIAssist([&](AIAssistState& assist) { assist.aiReviewStatusMessage = snapshot.message; });
    setStatus(CaptureStatus::analyzed(snapshot.message));
}

void CaptureStore::undoWritingAssistant()
{
    if (!canUndoWritingAssistant()) {
        setStatus(CaptureStatus::validation(QStringLiteral("Nothing to undo.")));
        return;
    }
    const WritingAssistantUndoSnapshot snapshot = *m_aiAssist.writingAssistantUndoSnapshot;
    setSelectedMarkdownText(snapshot.text);
    setWritingAssistantUndoSnapshot(std::nullopt);
    setStatus(CaptureStatus::analyzed(QStringLiteral("Reverted ") + snapshot.label + QLatin1Char('.')));
}
