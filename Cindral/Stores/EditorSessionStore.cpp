#include "Stores/EditorSessionStore.h"

#include "Stores/CaptureStore.h"

void EditorSessionStore::completeTabSwitch()
{
    if (!m_pendingSelection)
        return;
    const PendingSelection selection = *m_pendingSelection;
    m_pendingSelection.reset();
    QList<MarkdownEditorTab> tabs = m_store.editorTabs().openMarkdownTabs;
    for (MarkdownEditorTab& tab : tabs) {
        if (tab.id != selection.tabID)
            continue;
        if (tab.selectionLocation == selection.location && tab.selectionLength == selection.length)
            return;
        tab.selectionLocation = selection.location;
        tab.selectionLength = selection.length;
        m_store.setOpenMarkdownTabs(tabs);
        return;
    }
}

void EditorSessionStore::recordLastOpened()
{
    m_store.noteOpened();
}

bool EditorSessionStore::selectedNoteHasUnsavedChanges() const
{
    return m_store.hasUnsavedSelectedMarkdownChanges();
}
