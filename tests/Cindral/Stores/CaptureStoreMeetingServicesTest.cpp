#include "StoreTestSupport.h"

#include "Platform/SystemSleepNotifier.h"
#include "Services/VoiceCaptureService.h"
#include "Stores/StorePreferenceKeys.h"

#include "Meetings/ActiveMeetingDetector.h"
#include "Meetings/MeetingAudioArchive.h"
#include "Meetings/MeetingCueScheduler.h"
#include "Meetings/MeetingSessionJournal.h"
#include "Meetings/MeetingSummaryGenerating.h"
#include "Meetings/MinutesOnePageSession.h"
#include "Meetings/MinutesSummaryJobStore.h"
#include "Meetings/SpeakerVoiceprintStore.h"
#include "Meetings/SystemSettingsLink.h"

#include "SignalCounter.h"

#include <QFile>
#include <QUuid>

#include <gtest/gtest.h>

namespace Keys = StorePreferenceKeys;
using cindral::MeetingRecorderWorkflow;
using cindral::MinutesOnePageSession;

namespace {

// Sets an environment variable for the life of the guard.
class EnvironmentGuard {
public:
    EnvironmentGuard(const char* name, const QByteArray& value)
        : m_name(name)
        , m_had(qEnvironmentVariableIsSet(name))
        , m_old(qgetenv(name))
    {
        qputenv(name, value);
    }
    ~EnvironmentGuard()
    {
        if (m_had)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char* m_name;
    bool m_had;
    QByteArray m_old;
};

} // namespace

TEST(CaptureStoreMeetingServices, LazyObjectsAreBuiltOnceInTheirSessionsPlaces)
{
    StoreHarness harness;
    auto store = harness.launch();
    EXPECT_EQ(&store->minutesAudioArchive(), &store->minutesAudioArchive());
    EXPECT_EQ(&store->meetingSessionJournal(), &store->meetingSessionJournal());
    EXPECT_EQ(&store->minutesSummaryJobStore(), &store->minutesSummaryJobStore());
    EXPECT_EQ(store->meetingSessionJournal().compactionThresholdBytes(), 4'000'000);
    // Outside UI testing the archive uses its normal place and the keyring's key.
    EXPECT_TRUE(store->minutesAudioArchive().storage().usesDeviceKey());
    // Start-up hands the recorder the voiceprint store.
    EXPECT_EQ(store->meetingRecorder().voiceprintStore, &store->speakerVoiceprintStore());

    const UITestingSession session;
    auto testing = harness.launch(session.configuration);
    const QString state = session.stateDirectory();
    const cindral::MeetingAudioArchiveStorage& storage = testing->minutesAudioArchive().storage();
    EXPECT_EQ(storage.root(), QDir(state).filePath(QStringLiteral("PrivateMeetingAudio")));
    ASSERT_TRUE(storage.key().has_value());
    EXPECT_EQ(storage.key()->size(), 32);
    EXPECT_EQ(testing->minutesSummaryJobStore().directory(), QDir(state).filePath(QStringLiteral("PendingMinutesSummaries")));
    EXPECT_EQ(testing->meetingSessionJournal().directory(), state);
    EXPECT_EQ(testing->speakerVoiceprintStore().fileURL(),
              QDir(state).filePath(QStringLiteral("Speaker Profiles/voiceprints.json")));
    // A UI-testing session drafts its summaries with the mock generator.
    EXPECT_NE(dynamic_cast<cindral::MockMeetingSummaryGenerator*>(&testing->minutesSummaryGenerator()), nullptr);
    EXPECT_NE(dynamic_cast<cindral::MeetingSummaryCoordinatorAdapter*>(&store->minutesSummaryGenerator()), nullptr);
}

TEST(CaptureStoreMeetingServices, ReplacingAServiceNotifiesOnlyForAnotherObject)
{
    StoreHarness harness;
    auto store = harness.launch();
    SignalCounter meetings(store.get(), &CaptureStore::meetingsChanged);

    auto session = std::make_shared<MinutesOnePageSession>();
    store->setMinutesOnePageSession(session);
    EXPECT_EQ(meetings.count(), 1);
    store->setMinutesOnePageSession(session);
    EXPECT_EQ(meetings.count(), 1);
    EXPECT_EQ(&store->minutesOnePageSession(), session.get());

    store->setMeetingRecorder(std::make_shared<MeetingRecorderWorkflow>());
    store->setVoiceCapture(std::make_shared<VoiceCaptureService>());
    store->setDiarizationModelStore(std::make_shared<cindral::DiarizationModelStore>());
    EXPECT_EQ(meetings.count(), 4);
}

TEST(CaptureStoreMeetingServices, AHeadlessSessionWiresButStartsNothing)
{
    StoreHarness harness;
    const UITestingSession session;
    auto testing = harness.launch(session.configuration);
    EXPECT_EQ(testing->minutesSleepObserver(), nullptr);
    EXPECT_FALSE(testing->meetingCueScheduler().isRunning());
    EXPECT_FALSE(testing->activeMeetingDetector().isRunning());
    // Wired all the same: the closures answer for the store.
    ASSERT_TRUE(testing->meetingCueScheduler().isRecording);
    EXPECT_FALSE(testing->meetingCueScheduler().isRecording());
    ASSERT_TRUE(testing->activeMeetingDetector().isEnabled);
    EXPECT_TRUE(testing->activeMeetingDetector().isEnabled());

    // Outside UI testing: the sleep observer is there and, with nothing
    // stored, cues and detection run; a cue preference stored as false
    // leaves the scheduler idle.
    harness.seed([](QSettings& s) { s.setValue(Keys::meetingCueEnabledKey, false); });
    auto store = harness.launch();
    EXPECT_NE(store->minutesSleepObserver(), nullptr);
    EXPECT_FALSE(store->meetingCueScheduler().isRunning());
    EXPECT_TRUE(store->activeMeetingDetector().isRunning());
    EXPECT_FALSE(store->meetingCueScheduler().isEnabled());

    StoreHarness fresh;
    EXPECT_TRUE(fresh.launch()->meetingCueScheduler().isRunning());
}

TEST(CaptureStoreMeetingServices, TheCallbacksOfAGoneStoreReportNothingToShow)
{
    StoreHarness harness;
    auto store = harness.launch();
    // The scheduler and detector outlive nothing here, so copy their closures.
    const std::function<bool()> cueEnabled = store->meetingCueScheduler().isEnabled;
    const std::function<bool()> cueRecording = store->meetingCueScheduler().isRecording;
    const std::function<bool()> detectorRecording = store->activeMeetingDetector().isRecording;
    store.reset();
    EXPECT_FALSE(cueEnabled());
    EXPECT_TRUE(cueRecording());
    EXPECT_TRUE(detectorRecording());
}

TEST(CaptureStoreMeetingServices, SleepPausesOnlyARecordingUnderWay)
{
    StoreHarness harness;
    auto store = harness.launch();
    MinutesOnePageSession& session = store->minutesOnePageSession();

    store->minutesSleepObserver()->prepareForSleep(true);
    EXPECT_EQ(session.phase, MinutesOnePageSession::Phase::idle);
    EXPECT_FALSE(session.startFailureMessage);

    session.phase = MinutesOnePageSession::Phase::recording;
    store->minutesSleepObserver()->prepareForSleep(false); // waking up
    EXPECT_EQ(session.phase, MinutesOnePageSession::Phase::recording);
    store->minutesSleepObserver()->prepareForSleep(true);
    EXPECT_EQ(session.phase, MinutesOnePageSession::Phase::paused);
    EXPECT_EQ(session.startFailureMessage, QStringLiteral("Paused for sleep. Resume when you're ready."));
}

TEST(CaptureStoreMeetingServices, FallingBehindStopsAnActiveMinutesRecording)
{
    StoreHarness harness;
    auto store = harness.launch();
    MinutesOnePageSession& session = store->minutesOnePageSession();

    store->voiceCapture().reportTranscriptionBackpressure();
    EXPECT_EQ(session.phase, MinutesOnePageSession::Phase::idle);

    store->voiceCapture().setTranscriptionBackpressureTriggered(false);
    const cindral::TaskHandle autoStop = cindral::TaskHandle::make();
    store->updateMeetings([&](MeetingsState& m) { m.minutesAutoStopTask = autoStop; });
    session.phase = MinutesOnePageSession::Phase::recording;
    store->voiceCapture().reportTranscriptionBackpressure();
    EXPECT_EQ(session.phase, MinutesOnePageSession::Phase::finalizing);
    EXPECT_TRUE(autoStop.isCancelled());
    EXPECT_FALSE(store->meetings().minutesAutoStopTask);
    EXPECT_TRUE(store->meetings().minutesFinalizationToken);
}

TEST(CaptureStoreMeetingServices, CuesAndNudgesShowOnlyBeforeARecording)
{
    StoreHarness harness;
    auto store = harness.launch();
    SignalCounter meetings(store.get(), &CaptureStore::meetingsChanged);
    cindral::MeetingCalendarEventSnapshot event;
    event.id = QStringLiteral("standup");
    const cindral::ActiveMeetingNudgeCandidate candidate{cindral::ActiveMeetingCalendarSource{}, event};

    store->meetingRecorder().stage = MeetingRecorderWorkflow::Stage::recording;
    store->meetingCueScheduler().onPresent(event);
    store->activeMeetingDetector().onNudge(candidate);
    EXPECT_FALSE(store->meetings().meetingCue);
    EXPECT_FALSE(store->meetings().activeMeetingNudge);
    EXPECT_EQ(meetings.count(), 0);

    store->meetingRecorder().stage = MeetingRecorderWorkflow::Stage::preflight;
    store->meetingCueScheduler().onPresent(event);
    store->activeMeetingDetector().onNudge(candidate);
    ASSERT_TRUE(store->meetings().meetingCue);
    EXPECT_EQ(store->meetings().meetingCue->event, event);
    ASSERT_TRUE(store->meetings().activeMeetingNudge);
    EXPECT_EQ(store->meetings().activeMeetingNudge->candidate, candidate);

    store->meetingCueScheduler().onDismiss();
    store->activeMeetingDetector().onDismiss();
    EXPECT_FALSE(store->meetings().meetingCue);
    EXPECT_FALSE(store->meetings().activeMeetingNudge);
    EXPECT_EQ(meetings.count(), 4);
}

TEST(CaptureStoreMeetingServices, AnInterruptedMeetingComesBackAsLabelledTranscript)
{
    StoreHarness harness;
    auto store = harness.launch();
    cindral::MeetingTranscriptSegment mine;
    mine.text = QStringLiteral("Shall we start?");
    cindral::MeetingTranscriptSegment theirs;
    theirs.channel = cindral::MeetingTranscriptChannel::CallAudio;
    theirs.text = QStringLiteral("Yes.");

    store->restoreInterruptedMeetingTranscript({mine, theirs});
    EXPECT_EQ(store->voiceCapture().transcript(), QStringLiteral("You: Shall we start?\n\nCall audio: Yes."));
    EXPECT_EQ(store->voiceCapture().meetingSegments().size(), 2);
}

TEST(CaptureStoreMeetingServices, MockSpeechFillsTheTranscript)
{
    StoreHarness harness;
    UITestingSession session;
    session.configuration.usesMockSpeech = true;
    auto store = harness.launch(session.configuration);
    EXPECT_FALSE(store->voiceCapture().transcript().isEmpty());
    EXPECT_EQ(store->voiceCapture().mockTranscript(), store->voiceCapture().transcript());
}

TEST(CaptureStoreMeetingServices, EachPermissionButtonOpensItsSettingsPlaceEveryTime)
{
    // A GNOME desktop whose settings program is a harmless script on PATH.
    QTemporaryDir bin;
    const QString program = bin.filePath(QStringLiteral("gnome-control-center"));
    QFile script(program);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    script.write("#!/bin/sh\nexit 0\n");
    script.close();
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const EnvironmentGuard desktop("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    const EnvironmentGuard path("PATH", bin.path().toUtf8());

    StoreHarness harness;
    auto store = harness.launch();
    QList<cindral::SystemSettingsLink> opened;
    store->setSystemSettingsLauncher([&](const cindral::SystemSettingsLink& link) { opened.append(link); });

    store->openMicrophonePrivacySettings();
    store->openSpeechRecognitionPrivacySettings();
    store->openSoundInputSettings();
    store->openSoundInputSettings();

    using Kind = cindral::SystemSettingsLink::Kind;
    const QList<cindral::SystemSettingsLink> expected{
        {Kind::Pane, QStringLiteral("gnome-control-center"), {QStringLiteral("microphone")}},
        {Kind::SettingsHome, QStringLiteral("gnome-control-center"), {}},
        {Kind::Pane, QStringLiteral("gnome-control-center"), {QStringLiteral("sound")}},
        {Kind::Pane, QStringLiteral("gnome-control-center"), {QStringLiteral("sound")}},
    };
    EXPECT_EQ(opened, expected);
}

TEST(CaptureStoreMeetingServices, TheConsentNoticeIsCopiedOnlyWhileAutoCopyIsOn)
{
    StoreHarness harness;
    auto store = harness.launch();
    QStringList copied;
    store->setClipboardWriter([&](const QString& text) { copied.append(text); });
    const QString notice = QStringLiteral("This meeting is being recorded for notes.");

    EXPECT_TRUE(store->copyMeetingConsentNoticeIfEnabled(notice));
    store->setMeetingConsentAutoCopyEnabled(false);
    EXPECT_FALSE(store->copyMeetingConsentNoticeIfEnabled(notice));
    EXPECT_EQ(copied, QStringList{notice});
    EXPECT_EQ(harness.stored(QString(Keys::meetingConsentAutoCopyKey)).toBool(), false);
}
