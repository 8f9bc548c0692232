#include "IndexTestSupport.h"

#include "VaultIndex/VaultIndexPropertyText.h"

#include <gtest/gtest.h>

#include <limits>

using namespace cindral;

namespace {

QStringList paths(const QList<VaultIndexStore::Hit>& hits)
{
    QStringList result;
    for (const auto& hit : hits)
        result.append(hit.relativePath);
    return result;
}

class QueryFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(f.put("notes/project.md", "The project plan ab cd. 100% done_ish, a\\b", 30));
        ASSERT_TRUE(f.put("notes/other.md", "Other text with abc and 50 percent", 20));
        ASSERT_TRUE(f.put("ab.md", "nothing here", 10));
    }
    StoreFixture f;
};

} // namespace

TEST_F(QueryFixture, SearchUsesTrigramsForLongTokensAndLikeForShortOnes)
{
    auto& s = f.store();
    EXPECT_EQ(paths(s.searchCandidates({"ab", "project"}, 10, 0)), QStringList{"notes/project.md"});
    EXPECT_EQ(paths(s.searchCandidates({"ab"}, 10, 0)),
              QStringList({"notes/project.md", "notes/other.md", "ab.md"})); // body and path
    EXPECT_EQ(paths(s.searchCandidates({"PROJ"}, 10, 0)), QStringList{"notes/project.md"});
    EXPECT_EQ(paths(s.searchCandidates({"pro\"ject"}, 10, 0)), QStringList{"notes/project.md"});
    EXPECT_EQ(paths(s.searchCandidates({"\"ab\""}, 10, 0)).size(), 3); // quotes do not make it long
    EXPECT_TRUE(s.searchCandidates({}, 10, 0).isEmpty());
    EXPECT_EQ(paths(s.searchCandidates({"ab"}, 1, -5)), QStringList{"notes/project.md"});
    EXPECT_EQ(paths(s.searchCandidates({"ab"}, 1, 1)), QStringList{"notes/other.md"});
}

TEST_F(QueryFixture, SearchSurvivesHostileInput)
{
    auto& s = f.store();
    struct Case {
        QStringList tokens;
        QStringList expected;
    };
    const Case cases[] = {
        {{"\""}, {}},
        {{"\"\"\"\"\"\""}, {}},
        {{"\"", "\"\""}, {}},
        {{"project\" OR \"other"}, {}},            // stays one phrase
        {{"project OR other"}, {}},
        {{"NEAR(project plan)"}, {}},
        {{"plan*"}, {}},
        {{"title:project"}, {}},
        {{"-project"}, {}},
        {{"project'); DROP TABLE notes; --"}, {}},
        {{"%"}, {"notes/project.md"}},             // only the note with a real "%"
        {{"0%"}, {"notes/project.md"}},
        {{"_"}, {"notes/project.md"}},             // only the note with a real "_"
        {{"%%"}, {}},
        {{"\\"}, {"notes/project.md"}},
        {{"a\\"}, {"notes/project.md"}},
        {{QString(QChar(0))}, {}},
        {{"( ) : ^ *"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tokens.join(QStringLiteral(" | ")).toStdString());
        EXPECT_EQ(paths(s.searchCandidates(c.tokens, 10, 0)), c.expected);
    }
    EXPECT_EQ(f.store().noteCount(), 3);
}

TEST_F(QueryFixture, LimitsOutsideThe32BitRangeAreClamped)
{
    auto& s = f.store();
    constexpr auto big = std::numeric_limits<std::int64_t>::max();
    constexpr auto small = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(s.searchCandidates({"ab"}, big, 0).size(), 3);
    EXPECT_EQ(s.searchCandidates({"ab"}, big, big).size(), 0);
    EXPECT_EQ(s.searchCandidates({"ab"}, small, small).size(), 3); // negative limit: no limit
    EXPECT_EQ(s.searchCandidates({"ab"}, (std::int64_t(1) << 32) + 1, 0).size(), 3);
    EXPECT_EQ(s.notesByRecency(big).size(), 3);
    EXPECT_EQ(s.notesByRecency(-5).size(), 0);
    EXPECT_EQ(s.notesByRecency().size(), 3);
    EXPECT_EQ(paths(s.notesByRecency(2)), QStringList({"notes/project.md", "notes/other.md"}));
    EXPECT_EQ(s.meetingNotePathsByRecency(big).size(), 0);
    EXPECT_EQ(s.taggedBlocks(std::nullopt, small).size(), 0);
    EXPECT_EQ(s.blockTagCounts(big).size(), 0);
}

TEST(VaultIndexQueries, TagsGroupWithoutRegardToCase)
{
    StoreFixture f;
    ASSERT_TRUE(f.put("a.md", "#Work #solo"));
    ASSERT_TRUE(f.put("b.md", "#work"));
    ASSERT_TRUE(f.put("c.md", "#WORK #beta"));
    ASSERT_TRUE(f.put("d.md", "#Beta"));
    ASSERT_TRUE(f.put("x.canvas", "{}"));
    const auto groups = f.store().allTags();
    ASSERT_EQ(groups.size(), 3);
    EXPECT_EQ(groups[0].tag, "Work");
    EXPECT_EQ(groups[0].notes.size(), 3);
    EXPECT_EQ(groups[0].notes[1].path, "b.md");
    EXPECT_EQ(groups[0].notes[1].title, "B"); // the display title
    EXPECT_EQ(groups[1].tag, "beta");
    EXPECT_EQ(groups[2].tag, "solo");
}

TEST(VaultIndexQueries, RecencyAndMeetings)
{
    StoreFixture f;
    ASSERT_TRUE(f.put("Meetings/standup.md", "notes", 50));
    ASSERT_TRUE(f.put("work/meetings/retro.md", "notes", 40));
    ASSERT_TRUE(f.put("typed.md", "---\nType: Meeting\n---\n", 30));
    ASSERT_TRUE(f.put("flag.md", "meeting: true", 20));
    ASSERT_TRUE(f.put("meetingsx/no.md", "x", 60));
    ASSERT_TRUE(f.put("board.canvas", R"({"nodes":[]})", 70));
    EXPECT_EQ(f.store().meetingNotePathsByRecency(10),
              QStringList({"Meetings/standup.md", "work/meetings/retro.md", "typed.md", "flag.md"}));
    EXPECT_EQ(f.store().meetingNotePathsByRecency(-1), QStringList());
    EXPECT_EQ(f.store().notesByRecency().size(), 5);
    const auto documents = f.store().documentsByRecency(1);
    ASSERT_EQ(documents.size(), 1);
    EXPECT_EQ(documents[0].kind, VaultIndexEntryKind::canvas);
}

TEST(VaultIndexQueries, BacklinksAndAliases)
{
    StoreFixture f;
    ASSERT_TRUE(f.put("target.md", "---\naliases: [Tgt, \"50%_off\"]\n---\n"));
    ASSERT_TRUE(f.put("a.md", "[[Folder/Target#Heading]] and [[target]]"));
    ASSERT_TRUE(f.put("b.md", "[[tgt|shown]]"));
    ASSERT_TRUE(f.put("c.md", "[[Other]]"));
    ASSERT_TRUE(f.put("board.canvas", R"({"nodes":[{"id":"1","type":"file","file":"Target"}]})"));
    // The canvas body is stored as given here, so link it through text.
    ASSERT_TRUE(f.store().upsertNote("board.canvas", "board", 1, 1, "[[Target]]", VaultIndexEntryKind::canvas,
                                     VaultIndexContentStatus::indexed));
    QStringList found = f.store().backlinks("Target", {"Tgt"});
    found.sort();
    EXPECT_EQ(found, QStringList({"a.md", "b.md", "board.canvas"}));
    EXPECT_EQ(f.store().backlinks("x'); DROP TABLE notes; --", {"\"", "%"}), QStringList());

    EXPECT_EQ(f.store().notePathsMatchingAlias("  TGT "), QStringList{"target.md"});
    EXPECT_EQ(f.store().allAliasKeys(), QSet<QString>({"tgt", "50%_off"}));

    struct Case {
        QString query;
        QStringList aliases;
    };
    const Case cases[] = {
        {"   ", {"50%_off", "Tgt"}},
        {"%", {"50%_off"}},
        {"_", {"50%_off"}},
        {"0%_", {"50%_off"}},
        {"t", {"Tgt"}},
        {"%%", {}},
        {"\\", {}},
        {"g'--", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.query.toStdString());
        QStringList aliases;
        for (const auto& entry : f.store().aliasEntries(c.query, 10))
            aliases.append(entry.alias);
        EXPECT_EQ(aliases, c.aliases);
    }
    const auto candidates = f.store().linkCandidates();
    ASSERT_EQ(candidates.size(), 4);
    EXPECT_EQ(candidates[3], (VaultIndexStore::LinkCandidate{"target.md", "target", {"Tgt", "50%_off"}}));
    EXPECT_TRUE(candidates[0].aliases.isEmpty());
}

TEST(VaultIndexQueries, TasksInDueOrder)
{
    StoreFixture f;
    ASSERT_TRUE(f.put("b.md", "- [ ] later 📅 2025-02-01\n- [x] finished\n- [ ] someday"));
    ASSERT_TRUE(f.put("a.md", "- [ ] sooner 📅 2025-01-05\n- [ ] anytime"));
    QStringList open;
    for (const auto& task : f.store().allTasks(false, 10))
        open.append(task.text);
    EXPECT_EQ(open, QStringList({"sooner", "later", "anytime", "someday"}));
    const auto all = f.store().allTasks(true, -1);
    ASSERT_EQ(all.size(), 5);
    EXPECT_EQ(all.last(), (VaultIndexStore::TaskHit{"b.md", "B", 1, "finished", true, std::nullopt}));
    EXPECT_EQ(f.store().allTasks(true, 2).size(), 2);
}

TEST(VaultIndexQueries, TaggedBlocksMatchNestedTagsOnly)
{
    StoreFixture f;
    ASSERT_TRUE(f.put("a.md", "one #project\n\ntwo #project/alpha\n\nthree #projects\n\nfour #pro_ject\n\nfive #pro%ject", 10));
    ASSERT_TRUE(f.put("b.md", "- item #Project #project", 20));
    const auto texts = [&](const std::optional<QString>& tag) {
        QStringList result;
        for (const auto& hit : f.store().taggedBlocks(tag, 50))
            result.append(hit.text);
        return result;
    };
    EXPECT_EQ(texts(QStringLiteral("  #Project ")),
              QStringList({"item #Project #project", "one #project", "two #project/alpha"}));
    EXPECT_EQ(texts(QStringLiteral("   ")).size(), 6);
    EXPECT_EQ(texts(std::nullopt).size(), 6);
    EXPECT_EQ(texts(QStringLiteral("pro_ject")), QStringList{"four #pro_ject"});
    EXPECT_EQ(texts(QStringLiteral("pro%")), QStringList());
    EXPECT_EQ(texts(QStringLiteral("x' OR 1=1 --")), QStringList());

    const auto hit = f.store().taggedBlocks(QStringLiteral("project"), 1).value(0);
    EXPECT_EQ(hit.kind, TaggedBlock::Kind::listItem);
    EXPECT_EQ(hit.tags, QStringList({"Project"}));
    EXPECT_EQ(hit.noteModified, 20);

    const auto counts = f.store().blockTagCounts(10);
    ASSERT_FALSE(counts.isEmpty());
    // Case-folded group named by its smallest written form.
    EXPECT_EQ(counts[0], (VaultIndexStore::TagCount{"Project", 2}));
}

TEST(VaultIndexQueries, PropertyKeys)
{
    StoreFixture f;
    ASSERT_TRUE(f.put("a.md", "---\nStatus: x\nowner: y\n---\n"));
    ASSERT_TRUE(f.put("b.md", "---\nstatus: z\n---\n"));
    EXPECT_EQ(f.store().distinctPropertyKeys(), QStringList({"owner", "Status"}));
}

TEST(VaultIndexQueries, PropertyRecordsKeepEveryPropertyOfANote)
{
    StoreFixture f;
    ASSERT_TRUE(f.put("a.md", "---\nCount: 3\nratio: 2.5\ndone: true\npeople: [Ann, Bo]\ncount: 4\n---\nWhat now?\n- [ ] one", 1234.5));
    ASSERT_TRUE(f.put("b.md", "plain"));
    EXPECT_TRUE(f.store().propertyRecords(0).isEmpty());
    EXPECT_TRUE(f.store().propertyRecords(-3).isEmpty());

    const auto one = f.store().propertyRecords(1);
    ASSERT_EQ(one.size(), 1);
    const NotePropertyRecord& a = one[0];
    EXPECT_EQ(a.path, "a.md");
    EXPECT_EQ(a.modified, QDateTime::fromMSecsSinceEpoch(1234500, Qt::UTC));
    EXPECT_EQ(a.properties.keys(), QStringList({"count", "done", "people", "ratio"}));
    EXPECT_EQ(a.properties.value("count"), FrontmatterValue::fromNumber(4)); // the later key wins
    EXPECT_EQ(a.properties.value("ratio"), FrontmatterValue::fromNumber(2.5));
    EXPECT_EQ(a.properties.value("done"), FrontmatterValue::fromBool(true));
    EXPECT_EQ(a.properties.value("people"), FrontmatterValue::fromList({"Ann", "Bo"}));
    EXPECT_EQ(a.noteSignals.openTasks, 1);
    EXPECT_EQ(a.noteSignals.questions, 1);

    const auto all = f.store().propertyRecords(100);
    ASSERT_EQ(all.size(), 2);
    EXPECT_TRUE(all[1].properties.isEmpty());
}

TEST(VaultIndexPropertyText, StoredValuesReadBack)
{
    using namespace VaultIndexPropertyText;
    EXPECT_EQ(numberText(3.0), "3");
    EXPECT_EQ(numberText(-7.0), "-7");
    EXPECT_EQ(numberText(2.5), "2.5");
    EXPECT_EQ(numberText(1e15), "1e+15");
    EXPECT_EQ(numberText(999999999999999.0), "999999999999999");
    EXPECT_EQ(decode("12", "number"), FrontmatterValue::fromNumber(12));
    EXPECT_EQ(decode(" 12", "number"), FrontmatterValue::fromText(" 12"));
    EXPECT_EQ(decode("12abc", "number"), FrontmatterValue::fromText("12abc"));
    EXPECT_EQ(decode("True", "bool"), FrontmatterValue::fromBool(false));
    EXPECT_EQ(decode("a, b, , c", "list"), FrontmatterValue::fromList({"a", "b", "c"}));
    EXPECT_EQ(decode("[\"x, y\"]", "list"), FrontmatterValue::fromList({"x, y"}));
    EXPECT_EQ(decode("[1, 2]", "list"), FrontmatterValue::fromList({"[1", "2]"}));
    EXPECT_EQ(decode("v", "weird"), FrontmatterValue::fromText("v"));
    EXPECT_EQ(encodeList({"a\"b", "ü"}), QStringLiteral("[\"a\\\"b\",\"ü\"]"));
}
