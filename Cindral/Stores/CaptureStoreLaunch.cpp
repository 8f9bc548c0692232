// Launch modes, the watchers wired at start-up and crash recovery.
#include "Stores/CaptureStore.h"

#include "Services/VaultChangeMonitor.h"
#include "Services/VoiceCaptureService.h"
#include "Services/VaultIndexServiceCore.h"
#include "Stores/StoreDefaults.h"
#include "Stores/StorePreferenceKeys.h"
#include "Stores/VaultSessionStore.h"

#include <QPointer>

namespace Keys = StorePreferenceKeys;

void CaptureStore::restartVaultWatching()
{
    // Without an active vault nothing is indexed or watched.
    m_activeIndexedVault = selectedVault();
    if (!m_isHeadlessStoreSession && m_vaults.folderURL) {
        // The index service keeps the active vault's database current: a full
        // reconcile now, then one delta per delivery of the change monitor.
        if (m_activeIndexedVault)
            VaultIndexServiceCore::shared()->prepareIndex(*m_activeIndexedVault);
        QPointer<CaptureStore> weakStore(this);
        m_vaultChangeMonitor->start(*m_vaults.folderURL, [weakStore](const QList<VaultChangeMonitor::ChangedPath>& changes) {
            if (!weakStore)
                return;
            QStringList paths;
            for (const VaultChangeMonitor::ChangedPath& change : changes)
                paths.append(change.path);
            if (const std::optional<TarvelVault>& vault = weakStore->activeIndexedVault()) {
                if (VaultChangeMonitor::requiresFullRescan(changes))
                    VaultIndexServiceCore::shared()->scheduleFullReconcile(*vault);
                else
                    VaultIndexServiceCore::shared()->scheduleDeltaUpdate(*vault, paths);
            }
            QMetaObject::invokeMethod(
                weakStore.data(),
                [weakStore, paths] {
                    if (weakStore)
                        weakStore->handleVaultChanges(paths);
                },
                Qt::QueuedConnection);
        });
        return;
    }
    m_vaultChangeMonitor->stop();
}

void CaptureStore::handleVaultChanges(const QStringList& paths)
{
    emit vaultChangesArrived(paths);
}

bool CaptureStore::meetingCuesAllowed() const
{
    return StoreDefaults::readOptionalBool(*m_defaults, Keys::meetingCueEnabledKey).value_or(true);
}

bool CaptureStore::meetingDetectionAllowed() const
{
    return StoreDefaults::readOptionalBool(*m_defaults, Keys::meetingActiveNudgeEnabledKey).value_or(true);
}

void CaptureStore::openRecoveryJournal()
{
    cindral::RecoveryJournal* journal = recoveryJournal();
    if (!journal)
        return;
    if (journal->uncleanShutdownDetected())
        offerRecoveredBuffers(journal->recoveredBuffers());
    journal->startSession();
}

void CaptureStore::offerRecoveredBuffers(const QList<cindral::RecoverableBuffer>& buffers)
{
    if (m_pendingRecoveredBuffers == buffers)
        return;
    m_pendingRecoveredBuffers = buffers;
    emit recoveryChanged();
}

void CaptureStore::applyUITestingLaunchConfiguration()
{
    const TarvelLaunchConfiguration& config = m_launchConfiguration;
    if (!config.isUITesting)
        return;

    QStringList labels{QStringLiteral("UI testing")};
    if (config.shouldResetTestData)
        labels.append(QStringLiteral("reset data"));
    if (config.disablesNetwork) {
        assign(m_uiTesting.isUITestingNetworkDisabled, true, &CaptureStore::uiTestingChanged);
        labels.append(QStringLiteral("network off"));
    }
    if (config.usesMockLLM) {
        assign(m_uiTesting.isUITestingMockLLMEnabled, true, &CaptureStore::uiTestingChanged);
        setOllamaEnabled(true);
        labels.append(QStringLiteral("mock LLM"));
    }
    if (config.usesMockSpeech) {
        const QString sample = QStringLiteral("Remind me to send the project notes to Sam on Friday.");
        voiceCapture().setMockTranscript(sample);
        voiceCapture().setTranscript(sample);
        voiceCapture().setErrorMessage(std::nullopt);
        voiceCapture().setTranscriptionBackpressureTriggered(false);
        labels.append(QStringLiteral("mock speech"));
    }
    if (config.usesMockClipboard) {
        assign(m_uiTesting.uiTestingClipboardURLString, std::optional<QString>(QStringLiteral("https://example.com/tarvel-ui-test")),
               &CaptureStore::uiTestingChanged);
        assign(m_uiTesting.uiTestingClipboardString,
               std::optional<QString>(QStringLiteral("Tarvel UI test clipboard excerpt for web clipping.")),
               &CaptureStore::uiTestingChanged);
        labels.append(QStringLiteral("mock clipboard"));
    }
    if (config.usesMockNotifications)
        labels.append(QStringLiteral("mock notifications"));
    if (config.disablesAnimations)
        labels.append(QStringLiteral("animations off"));
    if (config.mockNow)
        labels.append(QStringLiteral("mock now ") + *config.mockNow);
    assign(m_uiTesting.uiTestingEnvironmentSummary, std::optional<QString>(labels.join(QStringLiteral(" \u00b7 "))),
           &CaptureStore::uiTestingChanged);

    if (config.disablesAnimations)
        setReviewInspectorPresented(false);

    if (config.fixtureVault)
        vaultSessionStore().openUITestingFixtureVault(*config.fixtureVault, config.shouldResetTestData);
}
