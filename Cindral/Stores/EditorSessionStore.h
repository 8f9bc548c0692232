#pragma once

#include <QPointer>

class CaptureStore;

// The editor's tab session over the central store, which it does not keep alive.
class EditorSessionStore {
public:
    explicit EditorSessionStore(CaptureStore& store);

    CaptureStore* store() const { return m_store.data(); }
    // The live text differs from the text last opened or saved.
    bool selectedNoteHasUnsavedChanges() const;

private:
    QPointer<CaptureStore> m_store;
};
