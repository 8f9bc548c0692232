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
        {QStringLiteral("#été #日本"), {QStringLiteral("été"), QStringLiteral("日本")}},
        {"(#paren) url.com/#frag", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(HashtagExtractor::tags(c.text), c.tags);
    }
}

TEST(TaggedBlockScanner, BlocksOfEachKind)
{
    const QString text = QStringLiteral(
        "---\ntags: [#front]\n---\n"
        "# Heading #h\n"
        "First line #para\n"
        "second line ^id-1\n"
        "\n"
        "- item #list\n"
        "- [ ] task #todo\n"
        "> quote #q\n"
        "| cell #t |\n"
        "```\n"
        "#incode\n"
        "```\n"
        "untagged paragraph\n");
    const auto blocks = TaggedBlockScanner::blocks(text);
    ASSERT_EQ(blocks.size(), 6);
    EXPECT_EQ(blocks[0].kind, TaggedBlock::Kind::heading);
    EXPECT_EQ(blocks[0].line, 3);
    EXPECT_EQ(blocks[1].kind, TaggedBlock::Kind::paragraph);
    EXPECT_EQ(blocks[1].line, 4);
    EXPECT_EQ(blocks[1].endLine, 5);
    EXPECT_EQ(blocks[1].blockID, QStringLiteral("id-1"));
    EXPECT_EQ(blocks[1].tags, QStringList{"para"});
    EXPECT_EQ(blocks[2].kind, TaggedBlock::Kind::listItem);
    EXPECT_EQ(blocks[3].kind, TaggedBlock::Kind::task);
    EXPECT_EQ(blocks[4].kind, TaggedBlock::Kind::quote);
    EXPECT_EQ(blocks[5].kind, TaggedBlock::Kind::tableRow);
    for (const auto kind : {TaggedBlock::Kind::paragraph, TaggedBlock::Kind::listItem, TaggedBlock::Kind::tableRow})
        EXPECT_EQ(TaggedBlock::kindFromString(TaggedBlock::kindToString(kind)), kind);
    EXPECT_EQ(TaggedBlock::kindToString(TaggedBlock::Kind::listItem), "list");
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
