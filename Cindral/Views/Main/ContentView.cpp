#include "Views/Main/ContentView.h"

#include "Stores/CaptureStore.h"
#include "Views/Main/OnboardingView.h"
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
    refresh();
}

bool ContentView::isShowingOnboarding() const
{
    return m_stack->currentWidget() == m_onboarding;
}

void ContentView::refresh()
{
    const VaultsState& vaults = m_store.vaultsState();
    if (vaults.vaults.isEmpty() || vaults.isOnboardingPresented) {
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
