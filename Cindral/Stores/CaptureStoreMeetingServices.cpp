// The meeting services the store owns: voice capture, the recorder, the
// minutes session, cues and meeting detection, the lazily built journals and
// archive, and the settings places a blocked recording points to.
#include "Stores/CaptureStore.h"

#include "Platform/SystemSleepNotifier.h"
#include "Services/VoiceCaptureService.h"
#include "Stores/StoreDefaults.h"
#include "Stores/StorePreferenceKeys.h"

#include "Meetings/ActiveMeetingDetector.h"
#include "Meetings/DesktopSettingsEnvironment.h"
#include "Meetings/InterruptedMeetingTranscript.h"
#include "Meetings/MeetingAudioArchive.h"
#include "Meetings/MeetingCueScheduler.h"
#include "Meetings/MeetingSessionJournal.h"
#include "Meetings/MeetingSummaryGenerating.h"
#include "Meetings/MinutesOnePageSession.h"
#include "Meetings/MinutesSummaryJobStore.h"
#include "Meetings/SpeakerVoiceprintStore.h"
#include "Meetings/SystemSettingsLink.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QTimer>

namespace Keys = StorePreferenceKeys;
using cindral::MeetingRecorderWorkflow;
using cindral::MinutesOnePageSession;

namespace {

constexpr qint64 meetingJournalCompactionThreshold = 4'000'000;
constexpr int defaultMeetingCueLeadMinutes = 5;

// The UI-test session's fixed archive key: 32 bytes, never a real secret.
QByteArray uiTestMeetingAudioKey()
{
    return QByteArray("tarvel-ui-test-meeting-audio-key", 32);
}

void launchSystemSettings(const cindral::SystemSettingsLink& link)
{
    if (link.isAvailable())
        QProcess::startDetached(link.program, link.arguments);
}

void writeSystemClipboard(const QString& text)
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(text);
}

} // namespace

void CaptureStore::createMeetingServices()
{
    m_voiceCapture = std::make_shared<VoiceCaptureService>();
    m_meetingRecorder = std::make_shared<MeetingRecorderWorkflow>();
    m_meetingCueScheduler = std::make_unique<cindral::MeetingCueScheduler>([] { return QDateTime::currentDateTimeUtc(); });
    m_activeMeetingDetector = std::make_unique<cindral::ActiveMeetingDetector>(
        std::make_unique<cindral::AlsaActiveMeetingDeviceMonitor>(), [] { return QDateTime::currentDateTimeUtc(); });
    m_minutesOnePageSession = std::make_shared<MinutesOnePageSession>();
    m_minutesSummaryGenerator = std::make_shared<cindral::MeetingSummaryCoordinatorAdapter>();
    m_diarizationModelStore = std::make_shared<cindral::DiarizationModelStore>();
    m_systemSettingsLauncher = launchSystemSettings;
    m_clipboardWriter = writeSystemClipboard;
}

namespace {

template <typename T>
bool replaceObject(std::shared_ptr<T>& field, std::shared_ptr<T> next)
{
    Q_ASSERT(next);
    if (!next || field == next)
        return false;
    field = std::move(next);
    return true;
}

} // namespace

void CaptureStore::setVoiceCapture(std::shared_ptr<VoiceCaptureService> service)
{
    if (replaceObject(m_voiceCapture, std::move(service)))
        emit meetingsChanged();
}

void CaptureStore::setMeetingRecorder(std::shared_ptr<MeetingRecorderWorkflow> workflow)
{
    if (replaceObject(m_meetingRecorder, std::move(workflow)))
        emit meetingsChanged();
}

void CaptureStore::setMinutesOnePageSession(std::shared_ptr<MinutesOnePageSession> session)
{
    if (replaceObject(m_minutesOnePageSession, std::move(session)))
        emit meetingsChanged();
}

void CaptureStore::setDiarizationModelStore(std::shared_ptr<cindral::DiarizationModelStore> store)
{
    if (replaceObject(m_diarizationModelStore, std::move(store)))
        emit meetingsChanged();
}

cindral::SpeakerVoiceprintStore& CaptureStore::speakerVoiceprintStore()
{
    if (!m_speakerVoiceprintStore)
        m_speakerVoiceprintStore = std::make_unique<cindral::SpeakerVoiceprintStore>(
            *m_defaults, m_launchConfiguration.uiTestStateDirectory());
    return *m_speakerVoiceprintStore;
}

cindral::MeetingSessionJournal& CaptureStore::meetingSessionJournal()
{
    if (!m_meetingSessionJournal)
        m_meetingSessionJournal = std::make_unique<cindral::MeetingSessionJournal>(
            m_launchConfiguration.uiTestStateDirectory(), meetingJournalCompactionThreshold);
    return *m_meetingSessionJournal;
}

cindral::MinutesSummaryJobStore& CaptureStore::minutesSummaryJobStore()
{
    if (!m_minutesSummaryJobStore)
        m_minutesSummaryJobStore =
            std::make_unique<cindral::MinutesSummaryJobStore>(m_launchConfiguration.uiTestStateDirectory());
    return *m_minutesSummaryJobStore;
}

cindral::MeetingAudioArchive& CaptureStore::minutesAudioArchive()
{
    if (m_minutesAudioArchive)
        return *m_minutesAudioArchive;
    if (m_launchConfiguration.isUITesting) {
        // A UI-test session keeps its audio inside its own state folder, or a
        // fresh temporary one, sealed with a fixed key instead of the keyring's.
        QString base = m_launchConfiguration.uiTestStateDirectory().value_or(QString());
        if (base.isEmpty())
            base = QDir(QDir::tempPath())
                       .filePath(QStringLiteral("TarvelMinutesAudioTests-") + QUuid::createUuid().toString(QUuid::WithoutBraces));
        const QString directory = QDir(base).filePath(QStringLiteral("PrivateMeetingAudio"));
        m_minutesAudioArchive = std::make_unique<cindral::MeetingAudioArchive>(cindral::MeetingAudioArchiveStorage(
            directory, [] { return std::expected<QByteArray, QString>(uiTestMeetingAudioKey()); }));
    } else {
        m_minutesAudioArchive = std::make_unique<cindral::MeetingAudioArchive>(cindral::MeetingAudioArchiveStorage());
    }
    return *m_minutesAudioArchive;
}

int CaptureStore::meetingCueLeadMinutes() const
{
    const QVariant value = m_defaults->value(Keys::meetingCueLeadMinutesKey);
    bool ok = false;
    const int minutes = value.toInt(&ok);
    return value.isValid() && ok ? minutes : defaultMeetingCueLeadMinutes;
}

// Start-up: the recorder, voice capture and the archive, then the sleep
// observer and the pending summary jobs outside a headless session.
void CaptureStore::wireMeetingServicesAtStartup()
{
    m_meetingRecorder->voiceprintStore = &speakerVoiceprintStore();
    m_meetingRecorder->usesMockIntelligence = m_launchConfiguration.usesMockLLM;

    QPointer<CaptureStore> weakStore(this);
    m_voiceCapture->onTranscriptionBackpressure = [weakStore] {
        if (weakStore && weakStore->minutesOnePageSession().phase != MinutesOnePageSession::Phase::idle)
            weakStore->stopMinutesRecording();
    };

    minutesAudioArchive();

    if (m_launchConfiguration.isUITesting) {
        refreshOnboardingForMissingFolder();
        return;
    }
    installMinutesSleepObserver();
    refreshOnboardingForMissingFolder();
    QTimer::singleShot(0, this, [weakStore] {
        if (weakStore)
            weakStore->resumePendingMinutesSummaryJobs();
    });
}

void CaptureStore::installMinutesSleepObserver()
{
    m_minutesSleepObserver = std::make_unique<SystemSleepNotifier>();
    QPointer<CaptureStore> weakStore(this);
    connect(m_minutesSleepObserver.get(), &SystemSleepNotifier::willSleep, this, [weakStore] {
        if (weakStore)
            weakStore->pauseMinutesForSleep();
    });
}

void CaptureStore::pauseMinutesForSleep()
{
    MinutesOnePageSession& session = *m_minutesOnePageSession;
    if (session.phase == MinutesOnePageSession::Phase::idle)
        return;
    if (session.phase == MinutesOnePageSession::Phase::recording) {
        session.phase = MinutesOnePageSession::Phase::paused;
        m_voiceCapture->setListening(false);
        session.startFailureMessage = QStringLiteral("Paused for sleep. Resume when you're ready.");
        emit meetingsChanged();
    }
}

void CaptureStore::stopMinutesRecording()
{
    if (m_meetings.minutesAutoStopTask)
        m_meetings.minutesAutoStopTask->cancel();
    m_meetings.minutesAutoStopTask.reset();
    m_minutesOnePageSession->phase = MinutesOnePageSession::Phase::finalizing;
    m_voiceCapture->setListening(false);
    m_meetings.minutesFinalizationToken = QUuid::createUuid();
    emit meetingsChanged();
}

void CaptureStore::resumePendingMinutesSummaryJobs()
{
    // The job files are read by the job store; until it reads any there is
    // nothing to resume, and the store only makes sure it exists.
    minutesSummaryJobStore();
}

void CaptureStore::restoreInterruptedMeetingTranscript(const QList<cindral::MeetingTranscriptSegment>& segments)
{
    m_voiceCapture->restoreInterruptedMeeting(segments, cindral::InterruptedMeetingTranscript::text(segments));
}

void CaptureStore::presentMeetingCue(const cindral::MeetingCalendarEventSnapshot& event)
{
    if (m_meetingRecorder->stage != MeetingRecorderWorkflow::Stage::preflight)
        return;
    const cindral::MeetingCuePresentation cue{event, now()};
    updateMeetings([&](MeetingsState& meetings) { meetings.meetingCue = cue; });
}

void CaptureStore::clearMeetingCue()
{
    updateMeetings([](MeetingsState& meetings) { meetings.meetingCue.reset(); });
}

void CaptureStore::presentActiveMeetingNudge(const cindral::ActiveMeetingNudgeCandidate& candidate)
{
    if (m_meetingRecorder->stage != MeetingRecorderWorkflow::Stage::preflight)
        return;
    const cindral::ActiveMeetingNudgePresentation nudge{candidate, now()};
    updateMeetings([&](MeetingsState& meetings) { meetings.activeMeetingNudge = nudge; });
}

void CaptureStore::clearActiveMeetingNudge()
{
    updateMeetings([](MeetingsState& meetings) { meetings.activeMeetingNudge.reset(); });
}

void CaptureStore::configureMeetingCueScheduler()
{
    cindral::MeetingCueScheduler& scheduler = *m_meetingCueScheduler;
    QPointer<CaptureStore> weakStore(this);
    // The calendar layer is not part of the application yet: no events.
    scheduler.eventsProvider = [] { return QList<cindral::MeetingCalendarEventSnapshot>(); };
    scheduler.isEnabled = [weakStore] { return weakStore && weakStore->meetingCuesAllowed(); };
    scheduler.isRecording = [weakStore] {
        return !weakStore || weakStore->meetingRecorder().stage != MeetingRecorderWorkflow::Stage::preflight;
    };
    scheduler.leadMinutes = [weakStore] {
        return weakStore ? weakStore->meetingCueLeadMinutes() : defaultMeetingCueLeadMinutes;
    };
    scheduler.onPresent = [weakStore](const cindral::MeetingCalendarEventSnapshot& event) {
        if (weakStore)
            weakStore->presentMeetingCue(event);
    };
    scheduler.onDismiss = [weakStore] {
        if (weakStore)
            weakStore->clearMeetingCue();
    };

    if (m_isHeadlessStoreSession || !meetingCuesAllowed())
        return;
    if (scheduler.isEnabled())
        scheduler.start();
    else
        scheduler.stop();
}

void CaptureStore::configureActiveMeetingDetector()
{
    cindral::ActiveMeetingDetector& detector = *m_activeMeetingDetector;
    QPointer<CaptureStore> weakStore(this);
    detector.isEnabled = [weakStore] { return weakStore && weakStore->meetingDetectionAllowed(); };
    detector.isRecording = [weakStore] {
        if (!weakStore)
            return true;
        return weakStore->meetingRecorder().stage != MeetingRecorderWorkflow::Stage::preflight
            || weakStore->voiceCapture().isListening();
    };
    // Which meeting applications run is not known on this desktop yet.
    detector.runningApplicationsProvider = [] { return QList<cindral::ActiveMeetingRunningApplication>(); };
    detector.eventsProvider = [] { return QList<cindral::MeetingCalendarEventSnapshot>(); };
    detector.onNudge = [weakStore](const cindral::ActiveMeetingNudgeCandidate& candidate) {
        if (weakStore)
            weakStore->presentActiveMeetingNudge(candidate);
    };
    detector.onDismiss = [weakStore] {
        if (weakStore)
            weakStore->clearActiveMeetingNudge();
    };

    if (!m_isHeadlessStoreSession && meetingDetectionAllowed())
        detector.start();
}

void CaptureStore::setSystemSettingsLauncher(SystemSettingsLauncher launcher)
{
    m_systemSettingsLauncher = std::move(launcher);
}

namespace {

cindral::SystemSettingsLink settingsLink(cindral::SystemSettingsPane pane)
{
    return cindral::SystemSettingsLink::resolve(pane, cindral::DesktopSettingsEnvironment::current());
}

} // namespace

void CaptureStore::openMicrophonePrivacySettings()
{
    if (m_systemSettingsLauncher)
        m_systemSettingsLauncher(settingsLink(cindral::SystemSettingsPane::MicrophonePrivacy));
}

void CaptureStore::openSpeechRecognitionPrivacySettings()
{
    if (m_systemSettingsLauncher)
        m_systemSettingsLauncher(settingsLink(cindral::SystemSettingsPane::SpeechRecognitionPrivacy));
}

void CaptureStore::openSoundInputSettings()
{
    if (m_systemSettingsLauncher)
        m_systemSettingsLauncher(settingsLink(cindral::SystemSettingsPane::SoundInput));
}

bool CaptureStore::copyMeetingConsentNoticeIfEnabled(const QString& notice)
{
    if (!m_preferences.isMeetingConsentAutoCopyEnabled || !m_clipboardWriter)
        return false;
    m_clipboardWriter(notice);
    return true;
}

void CaptureStore::setClipboardWriter(ClipboardWriter writer)
{
    m_clipboardWriter = std::move(writer);
}
