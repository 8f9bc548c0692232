// The services the store owns and the start-up steps that run again later
// (review refresh, month-end summary, Explore pins, in-app reminders).
#include "Stores/CaptureStore.h"

#include "Services/ActivityCenter.h"
#include "Services/BackupCoordinator.h"
#include "Services/CaptureCoordinator.h"
#include "Services/CloudAIService.h"
#include "Services/GitHubAuthService.h"
#include "Services/GitSyncService.h"
#include "Services/ReminderSyncService.h"
#include "Services/TaskDueNotificationService.h"
#include "Services/VaultIndexServiceCore.h"
#include "Stores/StoreDefaults.h"
#include "Stores/StorePreferenceKeys.h"

#include <QCoreApplication>
#include <QLocale>
#include <QPointer>
#include <QThreadPool>

namespace Keys = StorePreferenceKeys;

void CaptureStore::createOwnedServices()
{
    m_cloudAIService = std::make_unique<CloudAIService>();
    m_gitSyncService = std::make_unique<GitSyncService>(GitHubAuthService::shared());
    m_reminderSyncService = std::make_unique<ReminderSyncService>();
}

ActivityCenter& CaptureStore::activityCenter()
{
    if (!m_activityCenter) {
        m_activityCenter = std::make_unique<ActivityCenter>(m_launchConfiguration.uiTestStateDirectory());
        m_activityCenter->idempotentCategories.insert(ActivityCategory::gitBackup);
        m_activityCenter->idempotentCategories.insert(ActivityCategory::vaultIndexing);
    }
    return *m_activityCenter;
}

CaptureCoordinator& CaptureStore::captureCoordinator()
{
    if (!m_captureCoordinator)
        m_captureCoordinator = std::make_unique<CaptureCoordinator>(*this);
    return *m_captureCoordinator;
}

BackupCoordinator& CaptureStore::backupCoordinator()
{
    if (!m_backupCoordinator) {
        QPointer<CaptureStore> weakStore(this);
        m_backupCoordinator = std::make_unique<BackupCoordinator>(
            *this, std::make_unique<SystemICloudFileVersionProvider>(), [weakStore](const QStringList& paths) {
                if (!weakStore || paths.isEmpty())
                    return;
                if (const std::optional<TarvelVault>& vault = weakStore->activeIndexedVault())
                    VaultIndexServiceCore::shared()->scheduleDeltaUpdate(*vault, paths);
            });
    }
    return *m_backupCoordinator;
}

void CaptureStore::installInAppReminderHandler()
{
    if (m_isHeadlessStoreSession)
        return;
    QPointer<CaptureStore> weakStore(this);
    m_taskDueNotificationService->inAppReminderHandler = [weakStore](const QMap<QString, QString>& userInfo) {
        if (weakStore)
            weakStore->handleTaskDueNotification(userInfo);
    };
}

void CaptureStore::pruneUnusedIndexDatabases()
{
    QStringList keeping;
    for (const TarvelVault& vault : std::as_const(m_vaults.vaults))
        keeping.append(vault.id);
    // Detached: the launch does not wait, and the task holds only the ids.
    std::shared_ptr<VaultIndexServiceCore> service = VaultIndexServiceCore::shared();
    QThreadPool::globalInstance()->start([service, keeping] { service->pruneUnusedDatabases(keeping); });
}

void CaptureStore::handleTaskDueNotification(const QMap<QString, QString>& userInfo)
{
    const QString text = userInfo.value(QStringLiteral("entryText"));
    const QString sourcePath = userInfo.value(QStringLiteral("sourcePath"));
    if (text.trimmed().isEmpty() && sourcePath.isEmpty())
        return;
    cindral::MarkdownEntry entry;
    entry.text = text;
    entry.createdAt = QDateTime::fromString(userInfo.value(QStringLiteral("createdAt")), Qt::ISODate);
    if (!sourcePath.isEmpty())
        entry.sourceURL = QUrl::fromLocalFile(sourcePath);
    updatePrompts([&](PromptsState& prompts) {
        prompts.notificationDetailEntry = entry;
        prompts.isNotificationDetailPresented = true;
    });
}

void CaptureStore::refreshReview(bool clearingExisting)
{
    emit reviewRefreshRequested(clearingExisting);
    // The prose report starts over: a request still waiting is dropped.
    delete m_vaultProseReportRequest.data();
    if (m_reviewRefreshTask) {
        m_reviewRefreshTask->cancel();
        m_reviewRefreshTask.reset();
    }
    const auto clearReview = [this] {
        updateReview([](ReviewState& review) {
            review.reviewEntries.clear();
            review.latestReviewSummary.reset();
            review.latestReviewRetrospective.reset();
            review.latestMonthSummary.reset();
            review.latestMonthlyRetrospective.reset();
        });
        setDraftFlashbackSuggestion(std::nullopt);
    };
    if (!m_vaults.folderURL) {
        clearReview();
        updatePrompts([](PromptsState& prompts) { prompts.isReviewRefreshing = false; });
        return;
    }
    if (clearingExisting)
        clearReview();
    if (!m_environment.collaborators.reviewRefresher)
        return;

    const ReviewRefreshInputs inputs{*m_vaults.folderURL, m_review.reviewScope, m_review.reviewReferenceDate,
                                     m_captureDraft.draft, renewActiveVaultRefreshToken()};
    updatePrompts([](PromptsState& prompts) { prompts.isReviewRefreshing = true; });
    const cindral::TaskHandle task = cindral::TaskHandle::make();
    m_reviewRefreshTask = task;
    QPointer<CaptureStore> weakStore(this);
    ReviewRefresher refresher = m_environment.collaborators.reviewRefresher;
    QThreadPool::globalInstance()->start([weakStore, refresher, inputs, task] {
        std::optional<ReviewRefreshPayload> payload = refresher(inputs, task);
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weakStore, payload = std::move(payload), task, token = inputs.token] {
                // A newer refresh, a vault switch or the store's end makes this one stale.
                if (!weakStore || task.isCancelled() || weakStore->activeVaultRefreshToken() != token)
                    return;
                weakStore->m_reviewRefreshTask.reset();
                if (payload)
                    weakStore->applyReviewRefresh(*payload);
                weakStore->updatePrompts([](PromptsState& prompts) { prompts.isReviewRefreshing = false; });
            },
            Qt::QueuedConnection);
    });
}

void CaptureStore::writeMonthEndSummaryIfDue(const QDateTime& now)
{
    if (!m_preferences.isMonthEndSummaryEnabled)
        return;
    const QDate today = now.toLocalTime().date();
    const QDate tomorrow = today.addDays(1);
    if (!tomorrow.isValid() || tomorrow.month() == today.month())
        return;
    if (!m_vaults.folderURL || !m_environment.collaborators.monthEndSummaryWriter)
        return;
    const QString monthKey = QLocale::c().toString(today, QStringLiteral("yyyy-MM"));
    const auto done = [this, &monthKey](QAnyStringView key) {
        return StoreDefaults::readString(*m_defaults, key) == monthKey;
    };
    const bool summaryDone = done(Keys::lastAutomaticMonthSummaryKey);
    const bool retrospectiveDone = done(Keys::lastAutomaticRetrospectiveKey);
    if (summaryDone && retrospectiveDone)
        return;

    const std::expected<QUrl, QString> written =
        m_environment.collaborators.monthEndSummaryWriter(*m_vaults.folderURL, now);
    if (!written) {
        // The keys stay unwritten, so a later call on the same day tries again.
        setStatus(CaptureStatus::failure(written.error()));
        return;
    }
    if (!summaryDone)
        StoreDefaults::writeString(*m_defaults, Keys::lastAutomaticMonthSummaryKey, monthKey);
    if (!retrospectiveDone)
        StoreDefaults::writeString(*m_defaults, Keys::lastAutomaticRetrospectiveKey, monthKey);
    setStatus(CaptureStatus::captured(*written));
}

void CaptureStore::sanitizeExplorePins()
{
    if (!m_environment.collaborators.exploreCommandCatalog)
        return;
    const QSet<QString> known = m_environment.collaborators.exploreCommandCatalog();
    QStringList kept;
    for (const QString& id : std::as_const(m_preferences.explorePinnedCommandIDs)) {
        if (known.contains(id))
            kept.append(id);
    }
    if (kept != m_preferences.explorePinnedCommandIDs)
        setExplorePinnedCommandIDs(kept);
}
