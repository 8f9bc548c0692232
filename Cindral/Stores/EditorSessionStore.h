#pragma once

#include <QString>

#include <optional>

class CaptureStore;

// The editor session on behalf of the central store: it holds the selection
// a tab should get back once the switch to it completes, and records note
// opens. The tabs and the live note stay the store's. Created by the store
// on first use; main thread only.
class EditorSessionStore {
public:
    // A selection (UTF-16 units) waiting to be written into a tab.
    struct PendingSelection {
        QString tabID;
        qint64 location = 0;
        qint64 length = 0;
        bool operator==(const PendingSelection&) const = default;
    };

    explicit EditorSessionStore(CaptureStore& store) : m_store(store) {}

    const std::optional<PendingSelection>& pendingSelection() const { return m_pendingSelection; }
    void holdSelection(const PendingSelection& selection) { m_pendingSelection = selection; }

    // Hands the held selection to its tab (only when it differs) and forgets it.
    void completeTabSwitch();
    // A note was opened: dates the recently-opened lists.
    void recordLastOpened();
    // The live note differs from its text on disk.
    bool selectedNoteHasUnsavedChanges() const;

private:
    CaptureStore& m_store;
    std::optional<PendingSelection> m_pendingSelection;
};
