#include "Stores/CaptureStore.h"

#include "App/TarvelBuildInfo.h"
#include "Services/AutomaticUpdateCheckService.h"
#include "Services/BetaFeedbackAskService.h"
#include "Services/MeetingNotesEmailComposer.h"
#include "Stores/EditorSessionStore.h"

#include "Services/SystemCoordinatedVaultFileOperator.h"
#include "Services/TarvelFeedbackMailComposer.h"
#include "Services/ActivityCenter.h"
#include "Services/BackupCoordinator.h"
#include "Services/CaptureCoordinator.h"
#include "Services/CloudAIService.h"
#include "Services/GitSyncService.h"
#include "Services/ReminderSyncService.h"
#include "Services/SystemCoordinatedVaultFileOperator.h"
#include "Services/TaskDueNotificationService.h"
#include "Services/VaultChangeMonitor.h"
#include "Services/VaultIndexDatabaseFiles.h"
#include "Services/VaultIndexServiceCore.h"
#include "Stores/StoreDefaults.h"
#include "Stores/RovovezuvWorkspaceController.h"
#include "Stores/StorePreferenceKeys.h"
#include "Stores/VaultSessionStore.h"

#include "Platform/SystemSleepNotifier.h"
#include "Services/ReadingHistoryStore.h"
#include "Services/ResearchBibTeXWatcher.h"
#include "Services/ResearchNavigationState.h"
#include "Services/TarvelMainThreadHangWatchdog.h"
#include "Services/VoiceCaptureService.h"

#include "History/NoteHistoryDeviceIdentity.h"
#include "Today/LocalTarvelUserIdentityProvider.h"
#include "Meetings/ActiveMeetingDetector.h"
#include "Meetings/MeetingAudioArchive.h"
#include "Meetings/MeetingCueScheduler.h"
#include "Meetings/MeetingSessionJournal.h"
#include "Meetings/MeetingSummaryGenerating.h"
#include "Meetings/MinutesOnePageSession.h"
#include "Meetings/MinutesSummaryJobStore.h"
#include "Meetings/SpeakerVoiceprintStore.h"
#include "Research/ManuscriptChapterStatsCache.h"
#include "Security/NoteVaultKeyStore.h"

#include <QDir>
#include <QLocale>
#include <QLoggingCategory>
#include <QProcessEnvironment>
#include <QStandardPaths>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>

Q_LOGGING_CATEGORY(lcStore, "com.ostrevanco.tarvel.store")

namespace Keys = StorePreferenceKeys;

namespace {

QString accountFullName()
{
    const passwd* entry = ::getpwuid(::getuid());
    if (!entry || !entry->pw_gecos)
        return {};
    // The comment field holds the full name first, then comma-separated extras.
    return QString::fromLocal8Bit(entry->pw_gecos).section(QLatin1Char(','), 0, 0).trimmed();
}

} // namespace

CaptureStore::CaptureStore(std::unique_ptr<QSettings> defaults, const TarvelLaunchConfiguration& launchConfiguration,
                           CloudConfigurationResolver reviewCloudConfigurationResolver, StoreEnvironment environment,
                           QObject* parent)
    : QObject(parent)
    , m_defaults(std::move(defaults))
    , m_launchConfiguration(launchConfiguration)
    , m_cloudResolver(std::move(reviewCloudConfigurationResolver))
    , m_environment(std::move(environment))
    , m_vaultFileOperator(std::make_unique<SystemCoordinatedVaultFileOperator>())
    , m_vaultChangeMonitor(std::make_unique<VaultChangeMonitor>())
{
    Q_ASSERT(m_defaults);
    m_launchStart = now();
    m_review.reviewReferenceDate = m_launchStart;
    createMeetingServices();
    createDocumentServices();
    m_isSandboxed = m_environment.isSandboxed.value_or(
        QProcessEnvironment::systemEnvironment().contains(QStringLiteral("APP_SANDBOX_CONTAINER_ID")));
    m_supportDirectory = m_environment.supportDirectory.value_or(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    // A process that links the test runner hosts tests, whatever it was told.
    m_environment.hostsTests = m_environment.hostsTests || VaultIndexDatabaseFiles::isRunningUnderTestHarness();
    createOwnedServices();

    readLaunchModeServices();
    readPreferences();
    applyCorrections();
    loadVaultsAndFirstRunState();
    runStartupSteps();
}

CaptureStore::~CaptureStore()
{
    // Index work runs on the index service's own threads and uses the
    // process's shared analysis tables: end it while they still exist, before
    // the process tears its statics down. A build cut short rolls back and is
    // made again at the next launch.
    VaultIndexServiceCore::shared()->stopAndWait();
}

QDateTime CaptureStore::now() const
{
    return m_environment.now ? m_environment.now() : QDateTime::currentDateTimeUtc();
}

QString CaptureStore::attachmentTimestamp(const QDateTime& date)
{
    return QLocale::c().toString(date.toLocalTime(), QStringLiteral("yyyyMMdd-HHmmss"));
}

cindral::RecoveryJournal* CaptureStore::recoveryJournal()
{
    // Tried once: a folder that cannot be made now is not retried.
    if (!m_recoveryJournalTried) {
        m_recoveryJournalTried = true;
        if (const std::optional<QString> support = storeSupportFolder()) {
            const QString directory = QDir(*support).filePath(QStringLiteral("Recovery"));
            if (QDir().mkpath(directory))
                m_recoveryJournal = std::make_unique<cindral::RecoveryJournal>(directory);
        }
    }
    return m_recoveryJournal.get();
}

std::optional<QString> CaptureStore::storeSupportFolder() const
{
    const std::optional<QString> folder =
        m_launchConfiguration.isUITesting ? m_launchConfiguration.uiTestStateDirectory() : std::optional<QString>(m_supportDirectory);
    if (!folder || folder->isEmpty() || !QDir().mkpath(*folder))
        return std::nullopt;
    return folder;
}

// Services that depend on how the application was launched, and the
// preferences they bring along.
void CaptureStore::readLaunchModeServices()
{
    QSettings& d = *m_defaults;
    const bool isTestRun = m_environment.hostsTests || m_launchConfiguration.isUITesting;
    m_betaFeedbackAsk = std::make_unique<BetaFeedbackAskService>(d, isTestRun);
    // No update feed is published for this platform yet, so automatic
    // checks stay unavailable.
    m_automaticUpdateCheck = std::make_unique<AutomaticUpdateCheckService>(
        d, std::nullopt, isTestRun || m_launchConfiguration.disablesNetwork, TarvelBuildInfo::currentReleaseVersion());
    m_feedbackMailComposer = std::make_unique<AppKitTarvelFeedbackMailComposer>();
    m_meetingNotesEmailComposer = std::make_unique<AppKitMeetingNotesEmailComposer>();

    m_isHeadlessStoreSession = m_launchConfiguration.isUITesting;

    m_todayAttentionClock = std::make_shared<cindral::SystemTodayAttentionClock>();
    if (m_launchConfiguration.usesMockLLM || m_launchConfiguration.isUITesting)
        m_minutesSummaryGenerator = std::make_shared<cindral::MockMeetingSummaryGenerator>();

    if (m_launchConfiguration.mockNow) {
        const QDateTime fixed = QDateTime::fromString(*m_launchConfiguration.mockNow, Qt::ISODate);
        if (fixed.isValid())
            m_todayAttentionClock = std::make_shared<cindral::FixedTodayAttentionClock>(fixed.toUTC());
    }

    // The greeting's name is seeded once: a sample name when the session
    // must not show personal data, else the account's full name.
    const bool suppressesPresentation = isTestRun;
    const bool hasName = StoreDefaults::readString(d, Keys::todayGreetingDisplayNameKey).has_value();
    if (!hasName && !StoreDefaults::readBool(d, Keys::todayGreetingIdentitySeededKey)) {
        const QString seeded = suppressesPresentation ? QStringLiteral("Alex Morgan") : accountFullName();
        StoreDefaults::writeString(d, Keys::todayGreetingDisplayNameKey, seeded);
        StoreDefaults::writeBool(d, Keys::todayGreetingIdentitySeededKey, true);
    }
    m_preferences.isTodayGreetingPersonalized =
        StoreDefaults::readOptionalBool(d, Keys::todayGreetingPersonalizationEnabledKey).value_or(true);
    m_preferences.todayGreetingDisplayName =
        StoreDefaults::readString(d, Keys::todayGreetingDisplayNameKey).value_or(QString());
    m_todayIdentityProvider = std::make_shared<cindral::LocalTarvelUserIdentityProvider>(
        d, QString(Keys::todayGreetingDisplayNameKey), QString(Keys::todayGreetingIdentitySeededKey));

    std::optional<QString> identityDirectory = m_launchConfiguration.uiTestStateDirectory();
    if (!identityDirectory && !m_supportDirectory.isEmpty())
        identityDirectory = m_supportDirectory;
    if (m_launchConfiguration.isUITesting)
        cindral::NoteVaultKeyStore::shared().setHeadlessTestingSeamEnabled(true);

    if (identityDirectory)
        cindral::NoteHistoryDeviceIdentity::configure(*identityDirectory);

    // Under UI testing or mock notifications nothing reaches the desktop.
    m_taskDueNotificationService = std::make_unique<TaskDueNotificationService>(
        m_launchConfiguration.isUITesting || m_launchConfiguration.usesMockNotifications);
}

void CaptureStore::loadVaultsAndFirstRunState()
{
    QSettings& d = *m_defaults;
    const int storedBookmarkCount = VaultSessionStore::storedBookmarkCount(d);
    setVaults(VaultSessionStore::loadVaults(d));

    pruneUnusedIndexDatabases();

    if (!m_vaults.vaults.isEmpty() && !m_preferences.hasCompletedOnboarding)
        setHasCompletedOnboarding(true);

    if (!d.contains(Keys::hasCompletedOnboardingKey) && !d.contains(Keys::folderBookmarksKey)
        && !d.contains(Keys::inboxReviewExpandedKey))
        StoreDefaults::writeBool(d, Keys::inboxReviewExpandedKey, false);

    installInAppReminderHandler();

    vaultSessionStore().restoreActiveVault();
    // Fewer vaults than bookmarks means some did not resolve: keep them stored.
    if (!m_vaults.vaults.isEmpty() && m_vaults.vaults.size() >= storedBookmarkCount)
        vaultSessionStore().persistVaults();
}

void CaptureStore::runStartupSteps()
{
    wireMeetingServicesAtStartup();
    refreshOnboardingForMissingFolder();
    if (!m_launchConfiguration.isUITesting && m_isSandboxed)
        vaultSessionStore().refreshSandboxVaultAccess();
    backupCoordinator().refresh();
    m_defaults->remove(Keys::retiredLastIngestedRovovezuvKey);
    restartVaultWatching();
    refreshVaultFileTrees();
    refreshReview(true);
    writeMonthEndSummaryIfDue(now());
    applyUITestingLaunchConfiguration();
    openVaultNamedAtLaunch();
    configureMeetingCueScheduler();
    configureActiveMeetingDetector();
    openRecoveryJournal();
    sanitizeExplorePins();
    if (!m_launchConfiguration.isUITesting)
        refreshCloudAIProviderKeyAvailability();
}

void CaptureStore::setStatus(const CaptureStatus& status)
{
    assign(m_status, status, &CaptureStore::statusChanged);
    // Recorded on every assignment, also a repeated one.
    if (status.kind == CaptureStatus::Kind::validation)
        recordDiagnosticsEvent(cindral::DiagnosticsLog::Level::warning, QStringLiteral("status"), status.text);
    else if (status.kind == CaptureStatus::Kind::failure)
        recordDiagnosticsEvent(cindral::DiagnosticsLog::Level::error, QStringLiteral("status"), status.text);
}
