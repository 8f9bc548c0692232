#include "Lens/TaggedBlockBlocks.h"
#include "VaultIndex/HashtagExtractor.h"

#include "IndexTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace cindral;

TEST(HashtagExtractor, Tags)
{
    struct Case {
        QString text;
        QStringList tags;
    };
    const Case cases[] = {
        {"#Start of text and #mid-dle, #a_b/c", {"Start", "mid-dle", "a_b/c"}},
        {"no#tag here, #1number, # space, ##double", {}},
        {"#Work then #work then #WORK", {"Work"}},
        {"line\n#next\t#tab", {"next", "tab"}},
        {QStringLiteral("#été #日本 #a1"), {"a1"}},
        {"(#paren) url.com/#frag", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(HashtagExtractor::tags(c.text), c.tags);
    }
}

namespace {

QStringList describe(const QString& text)
{
    QStringList result;
    for (const TaggedBlock& block : TaggedBlockScanner::blocks(text)) {
        result.append(QStringLiteral("%1-%2 %3 [%4] %5%6%7")
                          .arg(block.line)
                          .arg(block.endLine)
                          .arg(TaggedBlock::kindToString(block.kind), block.tags.join(QLatin1Char(',')), block.text,
                               block.blockID ? " ^" + *block.blockID : QString(),
                               block.date ? " @" + *block.date : QString()));
    }
    return result;
}

} // namespace

TEST(TaggedBlockScanner, Segments)
{
    struct Case {
        const char* name;
        QString text;
        QStringList blocks;
    };
    const Case cases[] = {
        {"no hash", "tags: work\nplain", {}},
        {"paragraph with id", "Shipped the beta #release ^r1", {"0-0 paragraph [release] Shipped the beta #release ^r1"}},
        {"caret glued", "Shipped #release^r1", {"0-0 paragraph [release] Shipped #release^r1"}},
        {"tags only", "#idea #later", {}},
        {"heading tags pass to the next block", "## Plans\n\ntags: #q3\n\n- Ship the beta",
         {"4-4 list [q3] Ship the beta"}},
        {"level one heading passes nothing", "# Plans\n\ntags: #q3\n\n- Ship the beta", {}},
        {"second tag line empties", "## Plans\ntags: #q3\ntags: #q4\n- Ship", {}},
        {"tag line inside a paragraph", "Some words\ntags: #a", {"0-1 paragraph [a] Some words tags: #a"}},
        {"tasks and lists", "- [ ] Call the bank #errand\n- [x] Done #e\n- [>] Later #e\n1) Item #x",
         {"0-0 task [errand] Call the bank #errand", "1-1 task [e] Done #e", "2-2 task [e] Later #e",
          "3-3 list [x] Item #x"}},
        {"continuation", "- Item #a\n  more words", {"0-1 list [a] Item #a more words"}},
        {"no lazy continuation", "- Item #a\nmore words", {"0-0 list [a] Item #a"}},
        {"nested quote", "> One\n> > Two #x\n> - Three", {"0-2 quote [x] One Two #x Three"}},
        {"table", "| A #h | B |\n|---|:-:|\n| Alpha | Beta #tag |\n| plain | row |",
         {QStringLiteral("2-2 table [tag] Alpha \u00B7 Beta #tag")}},
        {"fences", "```\n#in code\n~~~\n#still code\n```\nout #y", {"5-5 paragraph [y] out #y"}},
        {"unclosed frontmatter is body", "---\nnote #t", {"1-1 paragraph [t] note #t"}},
        {"closed frontmatter", "---\ntags: [x]\n---\nbody #t", {"3-3 paragraph [t] body #t"}},
        {"retrospective", "a #t\ncindral-retrospective:start\nb #t\nCINDRAL-RETROSPECTIVE:END\nc #t",
         {"0-0 paragraph [t] a #t", "4-4 paragraph [t] c #t"}},
        {"start marker alone", "cindral-retrospective:start\nb #t", {"0-1 paragraph [t] cindral-retrospective:start b #t"}},
        {"cleaning", "**Bold** [[Folder/Target|the alias]] `code` #t on 2024-05-03",
         {"0-0 paragraph [t] Bold the alias code #t on 2024-05-03 @2024-05-03"}},
        {"heading", "### Plan #p ###", {"0-0 heading [p] Plan #p ###"}},
        {"thematic break ends a paragraph", "words #a\n---\nmore", {"0-0 paragraph [a] words #a"}},
        {"crlf", "## H\r\n\r\ntags: #q\r\n\r\n- item", {"4-4 list [q] item"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describe(c.text), c.blocks);
    }
}

TEST(TaggedBlockScanner, LongTextIsCapped)
{
    const QString text = QString(2500, QLatin1Char('a')) + " #t 2024-01-02";
    const auto blocks = TaggedBlockScanner::blocks(text);
    ASSERT_EQ(blocks.size(), 1);
    EXPECT_EQ(blocks[0].text.size(), 2001);
    EXPECT_TRUE(blocks[0].text.endsWith(QChar(0x2026)));
    EXPECT_EQ(blocks[0].date, QStringLiteral("2024-01-02"));
    EXPECT_EQ(TaggedBlockScanner::dayStamp("Journal/2024-05-03 standup.md"), QStringLiteral("2024-05-03"));
    EXPECT_EQ(TaggedBlockScanner::dayStamp("2024-05-03/notes.md"), std::nullopt);
    EXPECT_EQ(TaggedBlockScanner::dayStamp("x2024-05-03.md"), std::nullopt);
    for (const auto kind : {TaggedBlock::Kind::paragraph, TaggedBlock::Kind::listItem, TaggedBlock::Kind::tableRow})
        EXPECT_EQ(TaggedBlock::kindFromString(TaggedBlock::kindToString(kind)), kind);
    EXPECT_EQ(TaggedBlock::kindFromString("List"), std::nullopt);
}

TEST(TaggedBlockScanner, GeneratedSources)
{
    EXPECT_TRUE(TaggedBlockScanner::isGeneratedSource(".tarvel/x.md", "#tag"));
    EXPECT_TRUE(TaggedBlockScanner::isGeneratedSource("a.md", "---\ngenerated: yes\n---\n#tag"));
    EXPECT_TRUE(TaggedBlockScanner::isGeneratedSource("a.md", "---\ngenerated_by: atlas\n---\n"));
    EXPECT_FALSE(TaggedBlockScanner::isGeneratedSource("a.md", "---\ngenerated: no\n---\n#tag"));
    EXPECT_FALSE(TaggedBlockScanner::isGeneratedSource("a.md", "#tag"));
}

TEST(VaultIndexStore, CallsFromManyThreadsAreSerialised)
{
    StoreFixture f;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&f, t] {
            for (int i = 0; i < 40; ++i) {
                const QString path = QStringLiteral("t%1/n%2.md").arg(t).arg(i);
                f.store().upsertNote(path, "n", 1, 5, "text #tag [[x]]", VaultIndexEntryKind::note,
                                     VaultIndexContentStatus::indexed);
                f.store().searchCandidates({"text"}, 5, 0);
                f.store().isReady();
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    EXPECT_EQ(f.store().noteCount(), 160);
    EXPECT_EQ(f.store().backlinks("x", {}).size(), 160);
}
