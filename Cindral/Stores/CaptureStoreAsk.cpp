// The Ask panel's state: the question, the request in flight, the answer on
// screen and the history of previous answers.
#include "Stores/CaptureStore.h"

#include <QDir>

namespace {

// A file's path, standardized for comparison ("a/./b" is "a/b").
QString standardizedLocalPath(const QUrl& url)
{
    return QDir::cleanPath(url.isLocalFile() ? url.toLocalFile() : url.path());
}

// File nodes carry a path, or a file URL string.
QUrl fileURL(const QString& urlOrPath)
{
    return urlOrPath.startsWith(QLatin1StringView("file:")) ? QUrl(urlOrPath) : QUrl::fromLocalFile(urlOrPath);
}

void trimHistory(QList<AskTarvelAnswer>& history)
{
    if (history.size() > AskState::answerHistoryLimit)
        history.resize(AskState::answerHistoryLimit);
}

} // namespace

void CaptureStore::setAskTarvelScope(AskTarvelScope scope)
{
    assign(m_ask.askTarvelScope, scope, &CaptureStore::askChanged);
}

void CaptureStore::setAskTarvelIntentMode(AskTarvelIntentMode mode)
{
    assign(m_ask.askTarvelIntentMode, mode, &CaptureStore::askChanged);
}

void CaptureStore::setAskTarvelQuestion(const QString& question)
{
    assign(m_ask.askTarvelQuestion, question, &CaptureStore::askChanged);
}

void CaptureStore::setPendingAskTarvelChangeProposal(const std::optional<QString>& proposal)
{
    assign(m_ask.pendingAskTarvelChangeProposal, proposal, &CaptureStore::askChanged);
}

void CaptureStore::setSavingAskTarvelInsight(bool saving)
{
    assign(m_ask.isSavingAskTarvelInsight, saving, &CaptureStore::askChanged);
}

void CaptureStore::requestAskTarvelFocus()
{
    assign(m_ask.askTarvelFocusRequestID, QUuid::createUuid(), &CaptureStore::askChanged);
}

void CaptureStore::setAskTarvelContextLabelOverride(const std::optional<QString>& label)
{
    assign(m_ask.askTarvelContextLabelOverride, label, &CaptureStore::askChanged);
}

void CaptureStore::setAskTarvelEntriesOverride(const std::optional<QList<cindral::MarkdownEntry>>& entries)
{
    assign(m_ask.askTarvelEntriesOverride, entries, &CaptureStore::askChanged);
}

void CaptureStore::setAskTarvelSavePreviewPresented(bool presented)
{
    assign(m_ask.isAskTarvelSavePreviewPresented, presented, &CaptureStore::askChanged);
}

void CaptureStore::setAskTarvelSaveDestination(AskTarvelSaveDestination destination)
{
    assign(m_ask.askTarvelSaveDestination, destination, &CaptureStore::askChanged);
}

void CaptureStore::setAskTarvelSaveTargetNoteURL(const std::optional<QUrl>& url)
{
    assign(m_ask.askTarvelSaveTargetNoteURL, url, &CaptureStore::askChanged);
}

QUuid CaptureStore::beginAskTarvelRequest(AskTarvelScope scope, bool webSearchEnabled,
                                          const std::optional<QUrl>& requestNoteURL, std::function<void()> cancel)
{
    // A request still running is replaced, never left to publish.
    if (m_askTarvelWorkTask)
        std::exchange(m_askTarvelWorkTask, {})();

    AskState next = m_ask;
    if (next.askTarvelAnswer) {
        next.askTarvelAnswerHistory.prepend(*next.askTarvelAnswer);
        trimHistory(next.askTarvelAnswerHistory);
    }
    next.askTarvelAnswer.reset();
    next.pendingAskTarvelChangeProposal.reset();
    next.askTarvelStreamingText.clear();
    next.askTarvelLinkedContextNotes.clear();
    next.askTarvelAnswerScope = scope;
    next.askTarvelAnswerWebRequested = scope == AskTarvelScope::web;
    next.askTarvelAnswerWebSearchEnabled = webSearchEnabled;
    next.askTarvelRequestToken = QUuid::createUuid();
    next.askTarvelRequestNoteURL = requestNoteURL;
    next.isAskingTarvel = true;
    assign(m_ask, next, &CaptureStore::askChanged);
    m_askTarvelWorkTask = std::move(cancel);
    return m_ask.askTarvelRequestToken;
}

bool CaptureStore::publishAskTarvelStreamingText(const QUuid& token, const QString& text)
{
    if (token != m_ask.askTarvelRequestToken)
        return false;
    assign(m_ask.askTarvelStreamingText, text, &CaptureStore::askChanged);
    return true;
}

bool CaptureStore::publishAskTarvelLinkedContextNotes(const QUuid& token, const QList<AskTarvelLinkedContextNote>& notes)
{
    if (token != m_ask.askTarvelRequestToken)
        return false;
    assign(m_ask.askTarvelLinkedContextNotes, notes, &CaptureStore::askChanged);
    return true;
}

bool CaptureStore::finishAskTarvelRequest(const QUuid& token, const std::optional<AskTarvelAnswer>& answer)
{
    if (token != m_ask.askTarvelRequestToken)
        return false;
    AskState next = m_ask;
    if (answer) {
        next.askTarvelAnswer = answer;
        next.askTarvelStreamingText.clear();
    }
    next.isAskingTarvel = false;
    m_askTarvelWorkTask = {};
    assign(m_ask, next, &CaptureStore::askChanged);
    return true;
}

void CaptureStore::cancelAskTarvelRequest()
{
    AskState next = m_ask;
    next.askTarvelRequestToken = QUuid::createUuid();
    next.isAskingTarvel = false;
    assign(m_ask, next, &CaptureStore::askChanged);
    if (m_askTarvelWorkTask)
        std::exchange(m_askTarvelWorkTask, {})();
}

void CaptureStore::restoreAskTarvelAnswer(const AskTarvelAnswer& answer)
{
    if (m_ask.askTarvelAnswer == answer)
        return;
    AskState next = m_ask;
    if (next.askTarvelAnswer)
        next.askTarvelAnswerHistory.prepend(*next.askTarvelAnswer);
    next.askTarvelAnswerHistory.removeAll(answer);
    trimHistory(next.askTarvelAnswerHistory);
    next.askTarvelAnswer = answer;
    assign(m_ask, next, &CaptureStore::askChanged);
}

QList<AskTarvelLinkedContextNote> CaptureStore::askTarvelLinkedContextNotesForSelectedNote() const
{
    const std::optional<QUrl>& requestNote = m_ask.askTarvelRequestNoteURL;
    const std::optional<VaultFileNode>& selected = m_editorSelection.selectedMarkdownFile;
    if (!requestNote || !selected)
        return {};
    if (standardizedLocalPath(*requestNote) != standardizedLocalPath(fileURL(selected->url)))
        return {};
    return m_ask.askTarvelLinkedContextNotes;
}

void CaptureStore::resetAskForHiddenPanel()
{
    if (m_ask.askTarvelIntentMode != AskTarvelIntentMode::automatic)
        setAskTarvelIntentMode(AskTarvelIntentMode::automatic);
    setPendingAskTarvelChangeProposal(std::nullopt);
}
