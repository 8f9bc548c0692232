#include "Meetings/InterruptedMeetingTranscript.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

MeetingTranscriptSegment segment(MeetingTranscriptChannel channel, const QString& text)
{
    MeetingTranscriptSegment s;
    s.id = QUuid::createUuid();
    s.channel = channel;
    s.text = text;
    return s;
}

} // namespace

TEST(InterruptedMeetingTranscriptTest, LabelsEachSegmentAndSeparatesWithABlankLine)
{
    using C = MeetingTranscriptChannel;
    const struct {
        const char* name;
        QList<MeetingTranscriptSegment> segments;
        QString expected;
    } cases[] = {
        {"none", {}, QString()},
        {"microphone then call",
         {segment(C::You, QStringLiteral("Hello there.")), segment(C::CallAudio, QStringLiteral("Hi!"))},
         QStringLiteral("You: Hello there.\n\nCall audio: Hi!")},
        {"empty text keeps its label", {segment(C::CallAudio, QString())}, QStringLiteral("Call audio: ")},
        {"text kept untrimmed and in order",
         {segment(C::CallAudio, QStringLiteral("  a \n")), segment(C::You, QString()),
          segment(C::You, QStringLiteral("b"))},
         QStringLiteral("Call audio:   a \n\n\nYou: \n\nYou: b")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InterruptedMeetingTranscript::text(c.segments), c.expected) << c.name;
}
