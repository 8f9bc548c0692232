#include "Views/Main/ContentView.h"

#include "Stores/CaptureStore.h"
#include "Stores/VaultSessionStore.h"
#include "Views/Vaults/VaultFolderGuardSheet.h"
#include "Views/Main/OnboardingView.h"
#include "Views/Main/RecoveredNotesSheet.h"
#include "Views/Main/SimpleNotesShellView.h"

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
