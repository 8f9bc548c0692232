#include "IndexTestSupport.h"

#include "VaultIndex/VaultIndexBulkTransaction.h"
#include "VaultIndex/VaultIndexContent.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

QStringList rows(StoreFixture& f, const char* sql)
{
    return sqlColumn(f.databasePath(), QString::fromUtf8(sql));
}

} // namespace

TEST(VaultIndexWrites, UpsertReplacesEveryRowOfThePath)
{
    StoreFixture f;
    ASSERT_TRUE(f.put("a.md", "#old [[Old]] - [ ] old task"));
    const QString firstId = rows(f, "SELECT id FROM notes").value(0);
    ASSERT_TRUE(f.put("a.md", "#new [[New]]"));
    EXPECT_EQ(rows(f, "SELECT COUNT(*) FROM notes"), QStringList{"1"});
    const QString secondId = rows(f, "SELECT id FROM notes").value(0);
    EXPECT_GT(secondId.toInt(), firstId.toInt());
    EXPECT_EQ(rows(f, "SELECT rowid FROM note_fts"), QStringList{secondId});
    EXPECT_EQ(rows(f, "SELECT tag FROM note_tags"), QStringList{"new"});
    EXPECT_EQ(rows(f, "SELECT target_key FROM note_links"), QStringList{"new"});
    EXPECT_EQ(rows(f, "SELECT COUNT(*) FROM note_tasks"), QStringList{"0"});
    EXPECT_EQ(rows(f, "SELECT COUNT(*) FROM note_signals"), QStringList{"1"});
}

TEST(VaultIndexWrites, DerivedRowsOfANote)
{
    StoreFixture f;
    const QString text = QStringLiteral(
        "---\n"
        "title: Launch Plan\n"
        "tags: [project, extra]\n"
        "aliases:\n  - \"  The Plan \"\n  - launch\n"
        "count: 3\n"
        "ratio: 2.5\n"
        "big: 1000000000000000\n"
        "done: true\n"
        "when: 2025-01-05\n"
        "people:\n  - Ann\n  - Bo\n"
        "---\n"
        "Intro #Project links [[Folder/Alpha#Intro|the alpha]] and [[alpha]] and [[Beta]].\n"
        "- [ ] write brief 📅 2025-02-01\n"
        "- [x] kick off\n"
        "A block #idea/sub ^blk\n");
    ASSERT_TRUE(f.put("plans/launch.md", text));
    EXPECT_EQ(rows(f, "SELECT display_title FROM notes"), QStringList{"Launch Plan"});
    EXPECT_EQ(rows(f, "SELECT title FROM note_fts"), QStringList{"launch"});
    EXPECT_EQ(rows(f, "SELECT tag FROM note_tags ORDER BY rowid"), QStringList({"Project", "idea/sub", "extra"}));
    EXPECT_EQ(rows(f, "SELECT target_key FROM note_links ORDER BY target_key"), QStringList({"alpha", "beta"}));
    EXPECT_EQ(rows(f, "SELECT alias || '|' || alias_key FROM note_aliases ORDER BY rowid"),
              QStringList({"The Plan|the plan", "launch|launch"}));
    EXPECT_EQ(rows(f, "SELECT key || '=' || value || ':' || kind FROM note_properties WHERE key <> 'title' "
                      "AND key <> 'tags' AND key <> 'aliases' ORDER BY rowid"),
              QStringList({"count=3:number", "ratio=2.5:number", "big=1e+15:number", "done=true:bool",
                           "when=2025-01-05:date", "people=[\"Ann\",\"Bo\"]:list"}));
    EXPECT_EQ(rows(f, "SELECT line || '|' || text || '|' || done || '|' || ifnull(due, '-') FROM note_tasks ORDER BY line"),
              QStringList({"16|write brief|0|2025-02-01", "17|kick off|1|-"}));
    EXPECT_EQ(rows(f, "SELECT open_tasks || ',' || done_tasks FROM note_signals"), QStringList{"1,1"});
    EXPECT_EQ(rows(f, "SELECT line || '|' || kind || '|' || tags || '|' || ifnull(block_id, '-') FROM note_blocks "
                      "WHERE text LIKE 'A block%'"),
              QStringList{"18|paragraph|[\"idea/sub\"]|blk"});
    EXPECT_EQ(rows(f, "SELECT tag FROM note_block_tags WHERE line = 18"), QStringList{"idea/sub"});
}

TEST(VaultIndexWrites, CanvasGetsLinksOnly)
{
    StoreFixture f;
    ASSERT_TRUE(f.store().upsertNote("board.canvas", "board", 5, 10, "#tag [[Folder/Alpha]]\n- [ ] task",
                                     VaultIndexEntryKind::canvas, VaultIndexContentStatus::indexed));
    EXPECT_EQ(rows(f, "SELECT target_key FROM note_links"), QStringList{"alpha"});
    EXPECT_EQ(rows(f, "SELECT kind || '|' || display_title FROM notes"), QStringList{"canvas|board"});
    for (const char* table : {"note_tags", "note_aliases", "note_properties", "note_tasks", "note_blocks",
                              "note_block_tags", "note_signals"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(sqlColumn(f.databasePath(), QStringLiteral("SELECT COUNT(*) FROM ") + table), QStringList{"0"});
    }
}

TEST(VaultIndexWrites, DisplayTitles)
{
    StoreFixture f;
    ASSERT_TRUE(f.put("Untitled 3.md", "First thoughts on pricing\nmore"));
    ASSERT_TRUE(f.put("Untitled draft.md", "First thoughts on pricing"));
    EXPECT_EQ(rows(f, "SELECT display_title FROM notes ORDER BY id"),
              QStringList({"First thoughts on pricing", "Untitled draft"}));
}

TEST(VaultIndexWrites, OversizedNotesKeepTheirRowWithoutText)
{
    StoreFixture f;
    const std::int64_t limit = VaultIndexContent::maximumBodyBytes;
    ASSERT_TRUE(f.store().upsertNote("big.md", "big", 1, limit + 1, "#tag [[Link]]", VaultIndexEntryKind::note,
                                     VaultIndexContentStatus::indexed));
    ASSERT_TRUE(f.store().upsertNote("said.md", "said", 1, 10, "#tag", VaultIndexEntryKind::note,
                                     VaultIndexContentStatus::tooLarge));
    ASSERT_TRUE(f.store().upsertNote("edge.md", "edge", 1, limit, "#tag", VaultIndexEntryKind::note,
                                     VaultIndexContentStatus::indexed));
    EXPECT_EQ(rows(f, "SELECT content_status FROM notes ORDER BY id"),
              QStringList({"too large to index", "too large to index", "indexed"}));
    EXPECT_EQ(rows(f, "SELECT body FROM note_fts ORDER BY rowid"), QStringList({"", "", "#tag"}));
    EXPECT_EQ(rows(f, "SELECT COUNT(*) FROM note_tags"), QStringList{"1"});
    EXPECT_EQ(rows(f, "SELECT COUNT(*) FROM note_links"), QStringList{"0"});
    EXPECT_EQ(rows(f, "SELECT COUNT(*) FROM note_signals"), QStringList{"3"});
    EXPECT_EQ(f.store().contentStatus("big.md"), VaultIndexContentStatus::tooLarge);
    EXPECT_EQ(f.store().contentStatus("edge.md"), VaultIndexContentStatus::indexed);
    EXPECT_EQ(f.store().contentStatus("none.md"), std::nullopt);
}

TEST(VaultIndexWrites, LockedNotesNeverIndexTheirSealedText)
{
    const QString locked = QStringLiteral("---\ntarvel_encrypted: v1\n---\nU2VhbGVkU2VjcmV0 #secret [[Hidden]]\n");
    StoreFixture f;
    // Both entry points: the body form must not leak the envelope either.
    ASSERT_TRUE(f.store().upsertNote("a.md", "a", 1, locked.size(), locked, VaultIndexEntryKind::note,
                                     VaultIndexContentStatus::indexed));
    ASSERT_TRUE(f.store().upsert("b.md", "b", 1, locked.size(), locked, VaultIndexEntryKind::note,
                                 VaultIndexContentStatus::indexed));
    EXPECT_EQ(rows(f, "SELECT body FROM note_fts"), QStringList({"", ""}));
    EXPECT_EQ(rows(f, "SELECT DISTINCT content_status FROM notes"), QStringList{"indexed"});
    EXPECT_EQ(rows(f, "SELECT COUNT(*) FROM note_tags"), QStringList{"0"});
    EXPECT_EQ(rows(f, "SELECT COUNT(*) FROM note_links"), QStringList{"0"});
    EXPECT_EQ(rows(f, "SELECT COUNT(*) FROM note_properties"), QStringList{"0"});
    EXPECT_TRUE(f.store().searchCandidates({"Sealed"}, 10, 0).isEmpty());
}

TEST(VaultIndexWrites, RemoveDeletesEveryRow)
{
    StoreFixture f;
    EXPECT_TRUE(f.store().remove("never.md"));
    ASSERT_TRUE(f.put("a.md", "---\nk: v\naliases: [x]\n---\n#t [[L]]\n- [ ] task #b\n"));
    ASSERT_TRUE(f.put("b.md", "keep"));
    EXPECT_TRUE(f.store().remove("a.md"));
    for (const char* table : {"note_tags", "note_links", "note_aliases", "note_properties", "note_tasks",
                              "note_blocks", "note_block_tags"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(sqlColumn(f.databasePath(), QStringLiteral("SELECT COUNT(*) FROM ") + table), QStringList{"0"});
    }
    EXPECT_EQ(rows(f, "SELECT path FROM notes"), QStringList{"b.md"});
    EXPECT_EQ(rows(f, "SELECT COUNT(*) FROM note_fts"), QStringList{"1"});
    EXPECT_EQ(rows(f, "SELECT COUNT(*) FROM note_signals"), QStringList{"1"});
}

TEST(VaultIndexWrites, BulkTransactions)
{
    StoreFixture f;
    EXPECT_FALSE(f.store().endBulk());
    EXPECT_FALSE(f.store().rollbackBulk());
    ASSERT_TRUE(f.store().beginBulk());
    EXPECT_FALSE(f.store().beginBulk());
    ASSERT_TRUE(f.put("a.md", "one"));
    // Queries on the same store see the open transaction's rows; other connections do not.
    EXPECT_EQ(f.store().noteCount(), 1);
    EXPECT_EQ(rows(f, "SELECT COUNT(*) FROM notes"), QStringList{"0"});
    ASSERT_TRUE(f.store().rollbackBulk());
    EXPECT_EQ(f.store().noteCount(), 0);

    ASSERT_TRUE(f.store().beginBulk());
    ASSERT_TRUE(f.put("a.md", "one"));
    ASSERT_TRUE(f.put("b.md", "two"));
    ASSERT_TRUE(f.store().endBulk());
    EXPECT_EQ(rows(f, "SELECT COUNT(*) FROM notes"), QStringList{"2"});
}

TEST(VaultIndexWrites, ReconcilePlan)
{
    StoreFixture f;
    const QString nfc = QStringLiteral("Caf\u00e9.md");
    const QString nfd = QStringLiteral("Cafe\u0301.md");
    ASSERT_TRUE(f.store().upsertNote("a.md", "a", 100.0, 5, "a", VaultIndexEntryKind::note, VaultIndexContentStatus::indexed));
    ASSERT_TRUE(f.store().upsertNote("b.md", "b", 100.0, 5, "b", VaultIndexEntryKind::note, VaultIndexContentStatus::indexed));
    ASSERT_TRUE(f.store().upsertNote("c.md", "c", 100.0, 5, "c", VaultIndexEntryKind::note, VaultIndexContentStatus::indexed));
    ASSERT_TRUE(f.store().upsertNote(nfc, "Café", 100.0, 5, "d", VaultIndexEntryKind::note, VaultIndexContentStatus::indexed));

    auto plan = f.store().reconcilePlan({});
    EXPECT_TRUE(plan.changed.isEmpty());
    plan.removed.sort();
    EXPECT_EQ(plan.removed, QStringList({nfc, "a.md", "b.md", "c.md"}));

    plan = f.store().reconcilePlan({
        {"a.md", 100.00005, 5}, // within the tolerance
        {"b.md", 100.001, 5},   // moved on
        {"c.md", 100.0, 6},     // size changed
        {"new.md", 1, 1},
        {nfd, 100.0, 5},        // other normalisation: a different path
    });
    EXPECT_EQ(plan.changed, QStringList({"b.md", "c.md", "new.md", nfd}));
    EXPECT_EQ(plan.removed, QStringList{nfc});
    EXPECT_FALSE(plan.isEmpty());
}

TEST(VaultIndexWrites, BulkTransactionRollsBackUnlessCommitted)
{
    StoreFixture f;
    {
        VaultIndexBulkTransaction transaction(f.store());
        ASSERT_TRUE(transaction.isActive());
        VaultIndexBulkTransaction nested(f.store());
        EXPECT_FALSE(nested.isActive()); // one transaction per connection
        ASSERT_TRUE(f.put("gone.md", "rolled back"));
    }
    EXPECT_EQ(f.store().noteCount(), 0);
    {
        VaultIndexBulkTransaction transaction(f.store());
        ASSERT_TRUE(f.put("kept.md", "committed"));
        EXPECT_TRUE(transaction.commit());
        EXPECT_FALSE(transaction.commit());
    }
    EXPECT_EQ(rows(f, "SELECT path FROM notes"), QStringList{"kept.md"});
    // The connection is free again afterwards.
    EXPECT_TRUE(f.store().beginBulk());
    EXPECT_TRUE(f.store().endBulk());
}

// Merging the full-text segments changes no search result, and notes
// written, replaced and removed afterwards are found as before.
TEST(VaultIndexWrites, OptimizedFullTextFindsTheSameNotes)
{
    StoreFixture f;
    ASSERT_TRUE(f.store().beginBulk());
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(f.put(QStringLiteral("n%1.md").arg(i), i % 3 ? QStringLiteral("garden plan %1").arg(i) : QStringLiteral("budget %1").arg(i)));
    ASSERT_TRUE(f.store().endBulk());
    const auto paths = [&f](const QStringList& tokens) {
        QStringList found;
        for (const auto& hit : f.store().searchCandidates(tokens, 100, 0))
            found.append(hit.relativePath);
        return found;
    };
    const QStringList garden = paths({"garden"});
    const QStringList budget = paths({"budget"});
    ASSERT_EQ(garden.size(), 26);

    ASSERT_TRUE(f.store().beginBulk());
    ASSERT_TRUE(f.store().optimizeFullText());
    ASSERT_TRUE(f.store().endBulk());
    EXPECT_EQ(paths({"garden"}), garden);
    EXPECT_EQ(paths({"budget"}), budget);

    ASSERT_TRUE(f.put("n1.md", "budget now"));
    ASSERT_TRUE(f.store().remove("n2.md"));
    EXPECT_EQ(paths({"garden"}).size(), 24);
    EXPECT_EQ(paths({"budget"}), budget + QStringList{"n1.md"});
}
