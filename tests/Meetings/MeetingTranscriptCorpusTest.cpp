#include "Meetings/MeetingTranscriptCorpus.h"

#include "Markdown/MarkdownLines.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

const QString kStart = QStringLiteral("<!-- tarvel:meeting-derived:start -->");
const QString kEnd = QStringLiteral("<!-- tarvel:meeting-derived:end -->");

QString minutes(const QString& nl = QStringLiteral("\n"))
{
    return QStringList{
               QStringLiteral("---"),
               QStringLiteral("type: meeting"),
               QStringLiteral("meeting_transcript: embedded"),
               QStringLiteral("---"),
               QStringLiteral("# Weekly sync"),
               QStringLiteral("My own note."),
               kStart,
               QStringLiteral("## Summary"),
               QStringLiteral("- Derived decision"),
               kEnd,
               QStringLiteral("After block."),
               QStringLiteral("## Transcript"),
               QStringLiteral("### Part one"),
               QStringLiteral("Speaker 1: hello 😀"),
               QStringLiteral("## Follow-ups"),
               QStringLiteral("Tail text."),
           }
        .join(nl);
}

void expectUnchanged(const QString& text)
{
    const MeetingTranscriptPartition p = MeetingTranscriptCorpus::partition(text);
    EXPECT_EQ(p, MeetingTranscriptPartition::unchanged(text)) << text.toStdString();
    EXPECT_EQ(MeetingTranscriptCorpus::excludingEmbeddedTranscript(text), text);
}

} // namespace

TEST(MeetingTranscriptCorpus, SentinelsAreTheWrittenMarkers)
{
    EXPECT_EQ(QString(MeetingTranscriptCorpus::derivedStartSentinel), kStart);
    EXPECT_EQ(QString(MeetingTranscriptCorpus::derivedEndSentinel), kEnd);
    EXPECT_EQ(kStart.size(), 37);
    EXPECT_EQ(kEnd.size(), 35);
}

TEST(MeetingTranscriptCorpus, SplitsBlockAndTranscriptOfAnEmbeddedMinutesNote)
{
    for (const QString& nl : {QStringLiteral("\n"), QStringLiteral("\r\n")}) {
        const QString text = minutes(nl);
        const MeetingTranscriptPartition p = MeetingTranscriptCorpus::partition(text);

        ASSERT_TRUE(p.derivedMarkdown.has_value());
        EXPECT_EQ(*p.derivedMarkdown, QStringLiteral("## Summary") + nl + QStringLiteral("- Derived decision") + nl);
        ASSERT_TRUE(p.transcriptMarkdown.has_value());
        EXPECT_EQ(*p.transcriptMarkdown, QStringList({QStringLiteral("## Transcript"), QStringLiteral("### Part one"),
                                                      QStringLiteral("Speaker 1: hello 😀"), QString()})
                                             .join(nl));

        const QString head = QStringList({QStringLiteral("---"), QStringLiteral("type: meeting"),
                                          QStringLiteral("meeting_transcript: embedded"), QStringLiteral("---"),
                                          QStringLiteral("# Weekly sync"), QStringLiteral("My own note."), QString()})
                                 .join(nl);
        const QString tail = QStringLiteral("## Follow-ups") + nl + QStringLiteral("Tail text.");
        EXPECT_EQ(p.corpusMarkdown, head + QStringLiteral("After block.") + nl + tail);
        EXPECT_EQ(p.answerableMarkdown, head + QStringLiteral("After block.") + nl + *p.transcriptMarkdown + tail);
        EXPECT_EQ(MeetingTranscriptCorpus::excludingEmbeddedTranscript(text), p.corpusMarkdown);

        // Line-stable views keep every line and offset of the note.
        for (const QString& stable : {p.lineStableCorpusMarkdown, p.lineStableAnswerableMarkdown}) {
            EXPECT_EQ(stable.size(), text.size());
            EXPECT_EQ(MarkdownLines::split(stable).size(), MarkdownLines::split(text).size());
        }
        const QStringList noteLines = MarkdownLines::split(text);
        const QStringList corpusLines = MarkdownLines::split(p.lineStableCorpusMarkdown);
        const QStringList answerLines = MarkdownLines::split(p.lineStableAnswerableMarkdown);
        for (qsizetype i = 0; i < noteLines.size(); ++i) {
            const bool inBlock = i >= 6 && i <= 9;
            const bool inTranscript = i >= 11 && i <= 13;
            const QString spaces(noteLines[i].size(), QLatin1Char(' '));
            EXPECT_EQ(corpusLines[i], (inBlock || inTranscript) ? spaces : noteLines[i]) << i;
            EXPECT_EQ(answerLines[i], inBlock ? spaces : noteLines[i]) << i;
        }
        // The emoji line (a surrogate pair) becomes as many spaces as UTF-16 units.
        EXPECT_EQ(corpusLines[13], QString(QStringLiteral("Speaker 1: hello 😀").size(), QLatin1Char(' ')));
        EXPECT_TRUE(p.lineStableCorpusMarkdown.endsWith(tail));
        EXPECT_EQ(p.lineStableCorpusMarkdown.count(QStringLiteral("\r\n")), text.count(QStringLiteral("\r\n")));
    }
}

TEST(MeetingTranscriptCorpus, NotesWithoutAnEmbeddedReferenceStayWhole)
{
    const QString body = QStringLiteral("Intro\n") + kStart + QStringLiteral("\nx\n") + kEnd
        + QStringLiteral("\n## Transcript\nSpeaker: hi\n");
    const QStringList texts{
        QString(),
        QStringLiteral("Plain note\n## Transcript\ntext"),
        // The key must be present, exactly cased, with the value "embedded".
        QStringLiteral("---\ntype: meeting\n---\n") + body,
        QStringLiteral("---\nmeeting_transcript: transcript.md\n---\n") + body,
        QStringLiteral("---\nmeeting_transcript: Embedded\n---\n") + body,
        QStringLiteral("---\nMeeting_Transcript: embedded\n---\n") + body,
        // An empty first value names nothing; a later one is not consulted.
        QStringLiteral("---\nmeeting_transcript: \"\"\nmeeting_transcript: embedded\n---\n") + body,
        // Mentioned in the body only, not in frontmatter.
        QStringLiteral("meeting_transcript: embedded\n") + body,
        // Embedded, but neither a block nor a section.
        QStringLiteral("---\nmeeting_transcript: embedded\n---\n# Notes\nJust text.\n"),
    };
    for (const QString& text : texts)
        expectUnchanged(text);
}

TEST(MeetingTranscriptCorpus, QuotedEmbeddedValueCounts)
{
    const QString text = QStringLiteral("---\nmeeting_transcript: \"embedded\"\n---\nA\n## Transcript\nB\n");
    const MeetingTranscriptPartition p = MeetingTranscriptCorpus::partition(text);
    EXPECT_EQ(p.corpusMarkdown, QStringLiteral("---\nmeeting_transcript: \"embedded\"\n---\nA\n"));
    EXPECT_FALSE(p.derivedMarkdown.has_value());
    EXPECT_EQ(p.answerableMarkdown, text);
    EXPECT_EQ(p.lineStableAnswerableMarkdown, text);
}

TEST(MeetingTranscriptCorpus, DerivedBlockStartsOnlyOnAPlainMarkerLine)
{
    const QString fm = QStringLiteral("---\nmeeting_transcript: embedded\n---\n");
    struct Case {
        const char* name;
        QString text;
        bool hasBlock;
    };
    const QList<Case> cases{
        {"plain", fm + kStart + QStringLiteral("\nD\n") + kEnd + QStringLiteral("\n"), true},
        {"indented start", fm + QStringLiteral("  ") + kStart + QStringLiteral("\nD\n") + kEnd + QStringLiteral("\n"), false},
        {"start in backtick fence",
         fm + QStringLiteral("```\n") + kStart + QStringLiteral("\n```\nD\n") + kEnd + QStringLiteral("\n"), false},
        {"start in tilde fence not closed by backticks",
         fm + QStringLiteral("~~~\n```\n") + kStart + QStringLiteral("\nD\n") + kEnd + QStringLiteral("\n"), false},
        {"start in frontmatter",
         QStringLiteral("---\nmeeting_transcript: embedded\n") + kStart + QStringLiteral("\n---\nD\n") + kEnd, false},
        {"no end marker", fm + kStart + QStringLiteral("\nD\n"), false},
        {"end marker inside a later fence still ends",
         fm + kStart + QStringLiteral("\n```\n") + kEnd + QStringLiteral("\n```\n"), true},
    };
    for (const Case& c : cases) {
        const MeetingTranscriptPartition p = MeetingTranscriptCorpus::partition(c.text);
        EXPECT_EQ(p.derivedMarkdown.has_value(), c.hasBlock) << c.name;
    }
}

TEST(MeetingTranscriptCorpus, BlockWithoutEndLeavesTranscriptSearchAtTheTop)
{
    const QString text = QStringLiteral("---\nmeeting_transcript: embedded\n---\n") + kStart
        + QStringLiteral("\n## Transcript\nSpeaker: hi\n");
    const MeetingTranscriptPartition p = MeetingTranscriptCorpus::partition(text);
    EXPECT_FALSE(p.derivedMarkdown.has_value());
    ASSERT_TRUE(p.transcriptMarkdown.has_value());
    EXPECT_EQ(*p.transcriptMarkdown, QStringLiteral("## Transcript\nSpeaker: hi\n"));
}

TEST(MeetingTranscriptCorpus, TranscriptHeadingMustFollowTheBlock)
{
    const QString fm = QStringLiteral("---\nmeeting_transcript: embedded\n---\n");
    // Before the block and inside it: ignored. After it: any case, spaces around.
    const QString text = fm + QStringLiteral("## Transcript\nearly\n") + kStart + QStringLiteral("\n## Transcript\n")
        + kEnd + QStringLiteral("\n##   transcript  \nlate\n### deeper\nstill\n# Next\nafter");
    const MeetingTranscriptPartition p = MeetingTranscriptCorpus::partition(text);
    ASSERT_TRUE(p.transcriptMarkdown.has_value());
    EXPECT_EQ(*p.transcriptMarkdown, QStringLiteral("##   transcript  \nlate\n### deeper\nstill\n"));
    EXPECT_EQ(*p.derivedMarkdown, QStringLiteral("## Transcript\n"));
    EXPECT_EQ(p.corpusMarkdown, fm + QStringLiteral("## Transcript\nearly\n# Next\nafter"));
}

TEST(MeetingTranscriptCorpus, LevelThreeTranscriptHeadingIsNoSection)
{
    const QString text = QStringLiteral("---\nmeeting_transcript: embedded\n---\n### Transcript\nx\n");
    expectUnchanged(text);
}
