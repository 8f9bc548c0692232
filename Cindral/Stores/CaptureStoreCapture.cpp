// The capture draft and what the last capture left behind.
#include "Stores/CaptureStore.h"

#include "Platform/UnicodeText.h"

void CaptureStore::setDraft(const QString& draft)
{
    assign(m_captureDraft.draft, draft, &CaptureStore::captureDraftChanged);
    // A reminder found in other words than the draft's no longer applies.
    if (const std::optional<ReminderConfirmation>& pending = m_captureDraft.pendingReminderConfirmation) {
        if (cindral::UnicodeText::trimmedWhitespaceAndNewlines(draft)
            != cindral::UnicodeText::trimmedWhitespaceAndNewlines(pending->rawText)) {
            setPendingReminderConfirmation(std::nullopt);
            setStatus(CaptureStatus::idle());
        }
    }
    refreshDraftFlashback();
    refreshDraftCaptureSuggestions();
}

void CaptureStore::setLastFileURL(const std::optional<QUrl>& url)
{
    assign(m_captureDraft.lastFileURL, url, &CaptureStore::captureDraftChanged);
}

void CaptureStore::setSelectedCaptureObjectType(const QString& type)
{
    assign(m_captureDraft.selectedCaptureObjectType, type, &CaptureStore::captureDraftChanged);
}

void CaptureStore::setSelectedCaptureFlags(const QSet<QString>& flags)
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
