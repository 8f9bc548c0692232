// The capture draft and what the last capture left behind.
#include "Stores/CaptureStore.h"

#include "Platform/UnicodeText.h"

void CaptureStore::setDraft(const QString& draft)
{
    assign(m_captureDraft.draft, draft, &CaptureStore::captureDraftChanged);
    dropStaleReminderConfirmation(draft);
    refreshDraftFlashback();
    refreshDraftCaptureSuggestions();
}

void CaptureStore::dropStaleReminderConfirmation(const QString& draft)
{
    // A reminder found in other words than the draft's no longer applies.
    const std::optional<ReminderConfirmation>& pending = m_captureDraft.pendingReminderConfirmation;
    if (pending
        && cindral::UnicodeText::trimmedWhitespaceAndNewlines(draft)
               != cindral::UnicodeText::trimmedWhitespaceAndNewlines(pending->rawText)) {
        setPendingReminderConfirmation(std::nullopt);
        setStatus(CaptureStatus::idle());
    }
}

void CaptureStore::setDraftImageAttachments(const QList<CaptureImageAttachment>& attachments)
{
    assign(m_captureDraft.draftImageAttachments, attachments, &CaptureStore::captureDraftChanged);
}

void CaptureStore::setLastCapturedEntry(const std::optional<cindral::CapturedEntry>& entry)
{
    assign(m_captureDraft.lastCapturedEntry, entry, &CaptureStore::captureDraftChanged);
}

void CaptureStore::setLastFileURL(const std::optional<QUrl>& url)
{
    assign(m_captureDraft.lastFileURL, url, &CaptureStore::captureDraftChanged);
}

void CaptureStore::setSelectedCaptureObjectType(cindral::CaptureObjectType type)
{
    assign(m_captureDraft.selectedCaptureObjectType, type, &CaptureStore::captureDraftChanged);
}

void CaptureStore::setSelectedCaptureFlags(const QSet<cindral::CaptureFlag>& flags)
{
    assign(m_captureDraft.selectedCaptureFlags, flags, &CaptureStore::captureDraftChanged);
}

void CaptureStore::setCaptureConfirmation(const std::optional<CaptureConfirmation>& confirmation)
{
    assign(m_captureDraft.captureConfirmation, confirmation, &CaptureStore::captureDraftChanged);
}

void CaptureStore::setPendingReminderConfirmation(const std::optional<ReminderConfirmation>& confirmation)
{
    assign(m_captureDraft.pendingReminderConfirmation, confirmation, &CaptureStore::captureDraftChanged);
}
