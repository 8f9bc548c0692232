#pragma once

#include <QDialog>

class CaptureStore;
class QPushButton;

// Offers the unsaved text an unclean shutdown left behind: restore it as new
// notes of the vault it came from, or discard it. Dismissing the sheet in
// any other way discards too.
class RecoveredNotesSheet : public QDialog {
    Q_OBJECT
public:
    explicit RecoveredNotesSheet(CaptureStore& store, QWidget* parent = nullptr);

    // Writes each pending buffer as a new note ("Recovered — " + its title)
    // at the top of its vault (else the selected one), never over an existing
    // file, opens the first and empties the offer. False, with the reason in
    // the status line, when nothing could be restored.
    static bool restoreAsNotes(CaptureStore& store);

    QPushButton* restoreButton() const { return m_restore; }
    QPushButton* discardButton() const { return m_discard; }

private:
    CaptureStore& m_store;
    QPushButton* m_restore = nullptr;
    QPushButton* m_discard = nullptr;
};
