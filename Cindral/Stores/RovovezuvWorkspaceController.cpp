#include "Stores/RovovezuvWorkspaceController.h"

#include <utility>

namespace {

void runOnce(std::function<void()>& cancel)
{
    if (auto pending = std::exchange(cancel, {}))
        pending();
}

} // namespace

RovovezuvWorkspaceController::RovovezuvWorkspaceController(CaptureStore& store)
    : m_store(store)
{
}

bool RovovezuvWorkspaceController::savePendingReflectionDraft()
{
    if (!m_pendingReflectionDraft)
        return true;
    if (!reflectionSaver || !reflectionSaver(*m_pendingReflectionDraft))
        return false;
    m_pendingReflectionDraft.reset();
    return true;
}

void RovovezuvWorkspaceController::stopEvidenceLoading()
{
    runOnce(m_evidenceLoadingCancel);
    ++m_evidenceTicket;
}

void RovovezuvWorkspaceController::inspectorDidClose()
{
    savePendingReflectionDraft();
    stopEvidenceLoading();
}

void RovovezuvWorkspaceController::workspaceDidClose()
{
    // The reflection goes first, before the workspace forgets where it was.
    savePendingReflectionDraft();
    runOnce(m_previewRenderingCancel);
    m_area = RovovezuvWorkspaceArea::themes;
    m_evidencePreview.reset();
    stopEvidenceLoading();
}
