#pragma once

#include "Models/SimplePaneLayout.h"

#include <QPointer>
#include <QWidget>

class CaptureStore;
class OnboardingView;
class QMessageBox;
class RecoveredNotesSheet;
class VaultFolderGuardSheet;
class QStackedLayout;
class SimpleNotesShellView;

// The root view of the main window: onboarding while there is no vault (or
// the store asks for it and none is selected), else the notes shell. The shell is made when it is
// first needed, once per window.
class ContentView : public QWidget {
    Q_OBJECT
public:
    static constexpr int minimumContentWidth = 780;
    static constexpr int minimumContentHeight = 520;

    explicit ContentView(CaptureStore& store, QWidget* parent = nullptr);

    OnboardingView* onboarding() const { return m_onboarding; }
    // Nothing until the shell was first shown.
    SimpleNotesShellView* notesShell() const { return m_shell; }
    bool isShowingOnboarding() const;
    // Shown while the store offers recovered buffers; nothing otherwise.
    RecoveredNotesSheet* recoveredNotesSheet() const;
    // Shown while the vault session waits for the answer about a folder.
    VaultFolderGuardSheet* folderGuardSheet() const;
    // The question whether to discard the note's unsaved text, shown while
    // the store asks it; its answers are "Cancel", "Save" and "Discard".
    QMessageBox* discardConfirmation() const;
    enum class DiscardAnswer { cancel, save, discard };
    void answerDiscardConfirmation(DiscardAnswer answer);
    // Shows the columns of a layout; nothing while neither a vault nor a
    // note is selected.
    void applyPaneLayout(SimplePaneLayout layout);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void presentRecoveredNotesIfNeeded();
    void followFolderGuard();
    void followDiscardConfirmation();
    void handlePaneLayoutRequest();

    CaptureStore& m_store;
    QStackedLayout* m_stack = nullptr;
    OnboardingView* m_onboarding = nullptr;
    SimpleNotesShellView* m_shell = nullptr;
    bool m_makingShell = false;
    QPointer<RecoveredNotesSheet> m_recoveredNotes;
    QPointer<VaultFolderGuardSheet> m_folderGuard;
    QPointer<QMessageBox> m_discardConfirmation;
};
