#pragma once

#include "Models/ReviewChoices.h"

#include <QString>

#include <functional>
#include <optional>

class CaptureStore;

// Drives the Rovovezuv workspace: its area, the reflection being written,
// the preview rendering and the evidence loading. The store creates it on
// first use and keeps it for its own life.
class RovovezuvWorkspaceController {
public:
    explicit RovovezuvWorkspaceController(CaptureStore& store);

    CaptureStore& store() const { return m_store; }

    RovovezuvWorkspaceArea area() const { return m_area; }
    void setArea(RovovezuvWorkspaceArea area) { m_area = area; }

    // A reflection typed but not yet saved.
    const std::optional<QString>& pendingReflectionDraft() const { return m_pendingReflectionDraft; }
    void setPendingReflectionDraft(const std::optional<QString>& draft) { m_pendingReflectionDraft = draft; }
    // Writes a reflection; the draft stays pending when it reports failure.
    std::function<bool(const QString& reflection)> reflectionSaver;
    // Saves the pending reflection, if any; false when it could not be saved.
    bool savePendingReflectionDraft();

    const std::optional<QString>& evidencePreview() const { return m_evidencePreview; }
    void setEvidencePreview(const std::optional<QString>& preview) { m_evidencePreview = preview; }
    // Evidence results carry the ticket they started with; an older one is stale.
    quint64 evidenceTicket() const { return m_evidenceTicket; }
    bool isEvidenceTicketCurrent(quint64 ticket) const { return ticket == m_evidenceTicket; }
    // Stops the work running for the workspace; each is called at most once.
    void setEvidenceLoadingCancel(std::function<void()> cancel) { m_evidenceLoadingCancel = std::move(cancel); }
    void setPreviewRenderingCancel(std::function<void()> cancel) { m_previewRenderingCancel = std::move(cancel); }

    // The inspector dock left Rovovezuv: keep the reflection, stop loading evidence.
    void inspectorDidClose();
    // The workspace closed: also stop the preview and start over at the first area.
    void workspaceDidClose();

private:
    void stopEvidenceLoading();

    CaptureStore& m_store;
    RovovezuvWorkspaceArea m_area = RovovezuvWorkspaceArea::themes;
    std::optional<QString> m_pendingReflectionDraft;
    std::optional<QString> m_evidencePreview;
    quint64 m_evidenceTicket = 0;
    std::function<void()> m_evidenceLoadingCancel;
    std::function<void()> m_previewRenderingCancel;
};
