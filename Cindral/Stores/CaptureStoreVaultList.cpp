// The vault list: the session object that keeps it, and the folder a launch
// names.
#include "Stores/CaptureStore.h"

#include "Stores/VaultSessionStore.h"

VaultSessionStore& CaptureStore::vaultSessionStore()
{
    if (!m_vaultSessionStore)
        m_vaultSessionStore = std::make_unique<VaultSessionStore>(*this);
    return *m_vaultSessionStore;
}

void CaptureStore::openVaultNamedAtLaunch()
{
    // UI-testing sessions open their fixture vault instead.
    if (m_launchConfiguration.isUITesting)
        return;
    if (m_launchConfiguration.demoVaultFolder)
        vaultSessionStore().openLaunchVault(*m_launchConfiguration.demoVaultFolder, true);
    else if (m_launchConfiguration.vaultFolder)
        vaultSessionStore().openLaunchVault(*m_launchConfiguration.vaultFolder, false);
}
