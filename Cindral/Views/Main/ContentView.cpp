#include "Views/Main/ContentView.h"

#include "Stores/CaptureStore.h"
#include "Stores/VaultSessionStore.h"
#include "Views/Vaults/VaultFolderGuardSheet.h"
#include "Views/Main/OnboardingView.h"
#include "Views/Main/RecoveredNotesSheet.h"
#include "Views/Main/SimpleNotesShellView.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStackedLayout>

ContentView::ContentView(CaptureStore& store, QWidget* parent)
    : QWidget(parent)
    , m_store(store)
{
    setObjectName(QStringLiteral("contentView"));
    setMinimumSize(minimumContentWidth, minimumContentHeight);
    m_stack = new QStackedLayout(this);
    m_stack->setContentsMargins(0, 0, 0, 0);
    m_onboarding = new OnboardingView(this);
    m_stack->addWidget(m_onboarding);
    connect(&m_store, &CaptureStore::vaultsChanged, this, &ContentView::refresh);
    connect(&m_store, &CaptureStore::recoveryChanged, this, &ContentView::presentRecoveredNotesIfNeeded);
    connect(&m_store.vaultSessionStore(), &VaultSessionStore::pendingFolderGuardChanged, this,
            &ContentView::followFolderGuard);
    connect(&m_store, &CaptureStore::promptsChanged, this, &ContentView::followDiscardConfirmation);
    connect(&m_store, &CaptureStore::panelsChanged, this, &ContentView::handlePaneLayoutRequest);
    m_onboarding->addVault = [this] { m_store.vaultSessionStore().presentAddVaultPanel(); };
    m_onboarding->openDemoVault = [this] { m_store.vaultSessionStore().createDemoVault(); };
    refresh();
}

VaultFolderGuardSheet* ContentView::folderGuardSheet() const
{
    return m_folderGuard.data();
}

void ContentView::followFolderGuard()
{
    const std::optional<VaultFolderGuardPrompt>& prompt = m_store.vaultSessionStore().pendingFolderGuard();
    if (!prompt) {
        if (m_folderGuard)
            m_folderGuard->hide();
        if (m_folderGuard)
            m_folderGuard->deleteLater();
        return;
    }
    if (m_folderGuard) {
        m_folderGuard->setPrompt(*prompt);
        return;
    }
    VaultSessionStore* session = &m_store.vaultSessionStore();
    m_folderGuard = new VaultFolderGuardSheet(
        *prompt, [session](VaultFolderGuardChoice choice) { session->resolveFolderGuard(choice); }, this);
    m_folderGuard->open();
}

RecoveredNotesSheet* ContentView::recoveredNotesSheet() const
{
    return m_recoveredNotes.data();
}

void ContentView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    presentRecoveredNotesIfNeeded();
}

void ContentView::presentRecoveredNotesIfNeeded()
{
    if (m_store.pendingRecoveredBuffers().isEmpty()) {
        if (m_recoveredNotes)
            m_recoveredNotes->accept();
        return;
    }
    if (m_recoveredNotes || !isVisible())
        return;
    m_recoveredNotes = new RecoveredNotesSheet(m_store, this);
    m_recoveredNotes->setAttribute(Qt::WA_DeleteOnClose);
    m_recoveredNotes->open();
}

bool ContentView::isShowingOnboarding() const
{
    return m_stack->currentWidget() == m_onboarding;
}

void ContentView::refresh()
{
    const VaultsState& vaults = m_store.vaultsState();
    // The flag raised at a launch without vaults gives way once one is open.
    if (vaults.vaults.isEmpty() || (vaults.isOnboardingPresented && !m_store.selectedVault())) {
        m_stack->setCurrentWidget(m_onboarding);
        return;
    }
    if (!m_shell) {
        // Making the shell lists the vault, which notifies again.
        if (m_makingShell)
            return;
        m_makingShell = true;
        m_shell = new SimpleNotesShellView(m_store, this);
        m_makingShell = false;
        m_stack->addWidget(m_shell);
    }
    m_stack->setCurrentWidget(m_shell);
}

QMessageBox* ContentView::discardConfirmation() const
{
    return m_discardConfirmation.data();
}

void ContentView::followDiscardConfirmation()
{
    if (!m_store.prompts().isMarkdownTabDiscardConfirmationPresented) {
        if (m_discardConfirmation)
            m_discardConfirmation->deleteLater();
        return;
    }
    if (m_discardConfirmation)
        return;
    const auto& file = m_store.editorSelection().selectedMarkdownFile;
    const bool pendingShown = file && m_store.prompts().markdownTabPendingDiscardID
        && m_store.editorSelection().selectedMarkdownTabID == m_store.prompts().markdownTabPendingDiscardID;
    const QString message = pendingShown
        ? QStringLiteral("This file has unsaved changes. Closing it will discard your edits and keep the last saved "
                         "version on disk.")
        : QStringLiteral("This closes the tab without saving.");
    auto* box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Tarvel"), message, QMessageBox::NoButton, this);
    box->setObjectName(QStringLiteral("discardConfirmation"));
    QPushButton* cancel = box->addButton(QStringLiteral("Cancel"), QMessageBox::RejectRole);
    QPushButton* save = box->addButton(QStringLiteral("Save"), QMessageBox::AcceptRole);
    QPushButton* discard = box->addButton(QStringLiteral("Discard"), QMessageBox::DestructiveRole);
    box->setDefaultButton(save);
    box->setEscapeButton(cancel);
    connect(box, &QMessageBox::buttonClicked, this, [this, save, discard](QAbstractButton* button) {
        answerDiscardConfirmation(button == save        ? DiscardAnswer::save
                                  : button == discard ? DiscardAnswer::discard
                                                      : DiscardAnswer::cancel);
    });
    m_discardConfirmation = box;
    box->open();
}

void ContentView::answerDiscardConfirmation(DiscardAnswer answer)
{
    // Every answer ends the question; the deferred action runs only when the
    // note was saved or its text given up.
    std::function<void()> completion = m_store.markdownTabDiscardCompletion();
    m_store.setMarkdownTabDiscardCompletion({});
    m_store.updatePrompts([](PromptsState& prompts) {
        prompts.markdownTabPendingDiscardID.reset();
        prompts.markdownTabDiscardClosesAllTabs = false;
        prompts.isMarkdownTabDiscardConfirmationPresented = false;
    });
    switch (answer) {
    case DiscardAnswer::cancel:
        return;
    case DiscardAnswer::save:
        m_store.saveSelectedMarkdownFile();
        if (m_store.hasUnsavedSelectedNoteChanges()) {
            m_store.setStatus(CaptureStatus::validation(m_store.currentNoteTitle()
                                                        + QStringLiteral(" wasn't saved \u2014 nothing was closed.")));
            return;
        }
        break;
    case DiscardAnswer::discard:
        break;
    }
    if (completion)
        completion();
}

void ContentView::handlePaneLayoutRequest()
{
    const std::optional<PaneLayoutRequest> request = m_store.panels().pendingPaneLayoutRequest;
    if (!request)
        return;
    // Each request is taken once.
    m_store.setPendingPaneLayoutRequest(std::nullopt);
    applyPaneLayout(request->layout);
}

void ContentView::applyPaneLayout(SimplePaneLayout layout)
{
    if (!m_store.selectedVault() && !m_store.editorSelection().selectedMarkdownFile)
        return;
    if (m_store.appearance().isFocusWritingMode) {
        if (layout == SimplePaneLayout::editorOnly)
            return;
        // Focus writing leaves first; the columns follow on the next turn.
        m_store.setFocusWritingMode(false);
        QMetaObject::invokeMethod(this, [this, layout] { applyPaneLayout(layout); }, Qt::QueuedConnection);
        return;
    }
    refresh();
    if (m_shell)
        m_shell->setFileTreeVisible(layout != SimplePaneLayout::editorOnly);
}
