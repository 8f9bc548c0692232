#include "Stores/EditorSessionStore.h"

#include "Stores/CaptureStore.h"

EditorSessionStore::EditorSessionStore(CaptureStore& store)
    : m_store(&store)
{
}

bool EditorSessionStore::selectedNoteHasUnsavedChanges() const
{
    return m_store && m_store->hasUnsavedSelectedMarkdownChanges();
}
