#include "Meetings/ActiveMeetingDeviceMonitor.h"
#include "Meetings/MeetingAudioArchiveStorage.h"
#include "Meetings/MeetingCueScheduler.h"
#include "Meetings/MeetingSummaryGenerating.h"
#include "Meetings/MinutesSummaryJobStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cindral;

namespace {

void writeStatus(const QTemporaryDir& root, const QString& substream, const QByteArray& status)
{
    const QString dir = root.filePath(substream);
    ASSERT_TRUE(QDir().mkpath(dir));
    QFile file(QDir(dir).filePath(QStringLiteral("status")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(status);
}

} // namespace

TEST(MeetingServicesTest, TheMicrophoneIsInUseOnlyWhileACaptureSubstreamRuns)
{
    const struct {
        const char* name;
        QList<std::pair<QString, QByteArray>> substreams;
        bool inUse;
    } cases[] = {
        {"no sound cards", {}, false},
        {"capture closed", {{QStringLiteral("card0/pcm0c/sub0"), "closed\n"}}, false},
        {"capture prepared", {{QStringLiteral("card0/pcm0c/sub0"), "state: PREPARED\n"}}, false},
        {"playback running", {{QStringLiteral("card0/pcm0p/sub0"), "state: RUNNING\n"}}, false},
        {"second card capturing",
         {{QStringLiteral("card0/pcm0c/sub0"), "closed\n"}, {QStringLiteral("card1/pcm2c/sub1"), "state: RUNNING\nowner_pid : 42\n"}},
         true},
    };
    for (const auto& c : cases) {
        QTemporaryDir root;
        for (const auto& [path, status] : c.substreams)
            writeStatus(root, path, status);
        EXPECT_EQ(AlsaActiveMeetingDeviceMonitor(root.path()).isMicrophoneInUse(), c.inUse) << c.name;
    }
}

TEST(MeetingServicesTest, ArchiveStorageKeepsItsGivenPlaceAndKey)
{
    const MeetingAudioArchiveStorage given(QStringLiteral("/state/PrivateMeetingAudio"),
                                           [] { return std::expected<QByteArray, QString>(QByteArray(32, 'k')); });
    EXPECT_EQ(given.root(), QStringLiteral("/state/PrivateMeetingAudio"));
    EXPECT_FALSE(given.usesDeviceKey());
    EXPECT_EQ(given.key().value(), QByteArray(32, 'k'));

    const MeetingAudioArchiveStorage standard;
    EXPECT_TRUE(standard.root().endsWith(QStringLiteral("/PrivateMeetingAudio")));
    EXPECT_TRUE(standard.usesDeviceKey());
    EXPECT_FALSE(standard.key().has_value());

    EXPECT_EQ(MinutesSummaryJobStore(QStringLiteral("/state")).directory(), QStringLiteral("/state/PendingMinutesSummaries"));
}

TEST(MeetingServicesTest, TheMockGeneratorDraftsWhileTheCoordinatorSaysItCannot)
{
    std::optional<std::expected<QString, QString>> mock;
    MockMeetingSummaryGenerator().generate(QStringLiteral("hello"), {MeetingTranscriptSegment{}}, {}, std::nullopt,
                                           [&](std::expected<QString, QString> result) { mock = result; });
    ASSERT_TRUE(mock && mock->has_value());
    EXPECT_TRUE(mock->value().contains(QStringLiteral("Summary")));

    std::optional<std::expected<QString, QString>> coordinator;
    MeetingSummaryCoordinatorAdapter().generate(QStringLiteral("hello"), {}, {}, std::nullopt,
                                                [&](std::expected<QString, QString> result) { coordinator = result; });
    ASSERT_TRUE(coordinator);
    EXPECT_FALSE(coordinator->has_value());
}

TEST(MeetingServicesTest, StoppingTheCueSchedulerForgetsItsEventsAndDismissesTheCue)
{
    MeetingCueScheduler scheduler([] { return QDateTime(); });
    MeetingCalendarEventSnapshot event;
    event.id = QStringLiteral("e1");
    scheduler.eventsProvider = [&] { return QList<MeetingCalendarEventSnapshot>{event}; };
    int dismissals = 0;
    scheduler.onDismiss = [&] { ++dismissals; };

    scheduler.start();
    EXPECT_TRUE(scheduler.isRunning());
    EXPECT_EQ(scheduler.upcomingEvents().size(), 1);

    scheduler.stop();
    EXPECT_FALSE(scheduler.isRunning());
    EXPECT_TRUE(scheduler.upcomingEvents().isEmpty());
    EXPECT_EQ(dismissals, 1);
}
