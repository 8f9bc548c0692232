// Side panels, the inspector dock, pinned sidebar folders and dialog state.
#include "Stores/CaptureStore.h"

#include "Stores/RovovezuvWorkspaceController.h"

#include "Stores/StoreDefaults.h"
#include "Stores/StorePreferenceKeys.h"

namespace Keys = StorePreferenceKeys;

void CaptureStore::setAskTarvelPresented(bool presented)
{
    assign(m_panels.isAskTarvelPresented, presented, &CaptureStore::panelsChanged);
    if (!presented) {
        resetAskForHiddenPanel();
        return;
    }
    if (m_panels.activeInspectorDock != InspectorDock::none)
        setActiveInspectorDock(InspectorDock::none);
    setAssistantPanelPresented(false);
    if (m_panels.isAskTarvelPresented) {
        ++m_panels.editorRightDockDismissTick;
        emit panelsChanged();
    }
}

void CaptureStore::setAssistantPanelPresented(bool presented)
{
    assign(m_panels.isAssistantPanelPresented, presented, &CaptureStore::panelsChanged);
    if (!presented)
        return;
    setAskTarvelPresented(false);
    setActiveInspectorDock(InspectorDock::none);
    ++m_panels.editorRightDockDismissTick;
    emit panelsChanged();
}

void CaptureStore::setActiveInspectorDock(InspectorDock dock)
{
    const InspectorDock previous = m_panels.activeInspectorDock;
    assign(m_panels.activeInspectorDock, dock, &CaptureStore::panelsChanged);
    if ((dock == InspectorDock::rovovezuv || dock == InspectorDock::review) && !m_panels.hasUserSummonedReviewSurface)
        assign(m_panels.hasUserSummonedReviewSurface, true, &CaptureStore::panelsChanged);
    // Written for other readers; a launch always starts with no dock.
    StoreDefaults::writeBool(*m_defaults, Keys::rovovezuvVisibleKey, dock == InspectorDock::rovovezuv);
    if (previous == InspectorDock::rovovezuv && dock != InspectorDock::rovovezuv)
        rovovezuvController().inspectorDidClose();
    if (dock != InspectorDock::none) {
        setAskTarvelPresented(false);
        setAssistantPanelPresented(false);
        ++m_panels.editorRightDockDismissTick;
        emit panelsChanged();
    }
}

void CaptureStore::setNoteInspectorPresented(bool presented)
{
    assign(m_panels.isNoteInspectorPresented, presented, &CaptureStore::panelsChanged);
}

void CaptureStore::setFirstRunHint(const std::optional<FirstRunHint>& hint)
{
    assign(m_panels.firstRunHint, hint, &CaptureStore::panelsChanged);
}

void CaptureStore::requestTimeTravelOpen()
{
    m_panels.pendingTimeTravelOpenRequest = QUuid::createUuid();
    emit panelsChanged();
}

QStringList CaptureStore::pinnedFolderPaths(const TarvelVault& vault) const
{
    return m_preferences.simplePinnedFolders.value(vault.id);
}

bool CaptureStore::isFolderPinned(const QString& relativePath, const TarvelVault& vault) const
{
    return pinnedFolderPaths(vault).contains(relativePath);
}

void CaptureStore::toggleFolderPin(const QString& relativePath, const TarvelVault& vault)
{
    QMap<QString, QStringList> folders = m_preferences.simplePinnedFolders;
    QStringList list = folders.value(vault.id);
    if (list.contains(relativePath))
        list.removeOne(relativePath);
    else if (!relativePath.isEmpty())
        list.append(relativePath);
    if (list.isEmpty())
        folders.remove(vault.id);
    else
        folders.insert(vault.id, list);
    setSimplePinnedFolders(folders);
    emit preferencesChanged();
}

void CaptureStore::updatePrompts(const std::function<void(PromptsState&)>& change)
{
    modify(m_prompts, change, &CaptureStore::promptsChanged);
}

void CaptureStore::setMarkdownTabDiscardCompletion(std::function<void()> completion)
{
    m_markdownTabDiscardCompletion = std::move(completion);
    emit promptsChanged();
}

QUuid CaptureStore::renewActiveVaultRefreshToken()
{
    m_activeVaultRefreshToken = QUuid::createUuid();
    return m_activeVaultRefreshToken;
}

void CaptureStore::updateGitBackup(const std::function<void(GitBackupState&)>& change)
{
    modify(m_gitBackup, change, &CaptureStore::gitBackupChanged);
}
