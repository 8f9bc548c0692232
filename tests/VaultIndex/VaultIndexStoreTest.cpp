#include "IndexTestSupport.h"

#include "TempVault.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace cindral;

namespace {

void execRaw(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

} // namespace

TEST(VaultIndexStore, NewFileHasTheWholeSchemaAndIsUnready)
{
    StoreFixture f;
    const QStringList tables = sqlColumn(f.databasePath(),
        "SELECT name FROM sqlite_master WHERE type IN ('table','index') AND name NOT LIKE 'sqlite_%' "
        "AND name NOT LIKE 'note_fts_%' ORDER BY name");
    EXPECT_EQ(tables, QStringList({"idx_note_aliases", "idx_note_aliases_note_id", "idx_note_block_tags",
                                   "idx_note_block_tags_note_id_line", "idx_note_blocks", "idx_note_links",
                                   "idx_note_links_note_id", "idx_note_properties", "idx_note_properties_note_id",
                                   "idx_note_tags", "idx_note_tags_note_id", "idx_note_tasks", "idx_note_tasks_note_id",
                                   "meta", "note_aliases", "note_block_tags", "note_blocks", "note_fts", "note_links",
                                   "note_properties", "note_signals", "note_tags", "note_tasks", "notes"}));
    EXPECT_EQ(sqlColumn(f.databasePath(), "PRAGMA user_version"), QStringList{"20"});
    EXPECT_EQ(sqlColumn(f.databasePath(), "PRAGMA journal_mode"), QStringList{"wal"});
    EXPECT_EQ(sqlColumn(f.databasePath(), "SELECT key || '=' || value FROM meta"), QStringList{"vaultRoot=/vault"});
    EXPECT_TRUE(f.store().needsFullBuild());
    EXPECT_FALSE(f.store().isReady());
    EXPECT_EQ(f.store().noteCount(), 0);
}

TEST(VaultIndexStore, ReopeningABuiltFileKeepsItsRows)
{
    StoreFixture f;
    ASSERT_TRUE(f.put("a.md", "alpha"));
    ASSERT_TRUE(f.put("b.canvas", R"({"nodes":[]})"));
    EXPECT_TRUE(f.store().markBuilt());
    EXPECT_TRUE(f.store().isReady());
    EXPECT_FALSE(f.store().needsFullBuild());
    f.reopen("/vault");
    EXPECT_TRUE(f.store().isReady());
    EXPECT_FALSE(f.store().needsFullBuild());
    EXPECT_EQ(f.store().noteCount(), 1); // canvases are not notes
}

TEST(VaultIndexStore, ResetsOnAnotherVersionOrRoot)
{
    struct Case {
        const char* name;
        const char* tamper; // run on the closed file before reopening
        const char* root;
        bool kept;
    };
    const Case cases[] = {
        {"same", nullptr, "/vault", true},
        {"version 19", "PRAGMA user_version=19", "/vault", false},
        {"version 0", "PRAGMA user_version=0", "/vault", false},
        {"version 21", "PRAGMA user_version=21", "/vault", false},
        {"other root", nullptr, "/vault/", false},
        {"no root row", "DELETE FROM meta WHERE key='vaultRoot'", "/elsewhere", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreFixture f;
        ASSERT_TRUE(f.put("a.md", "alpha"));
        f.store().markBuilt();
        f.reopen("/vault"); // closes the first connection
        if (c.tamper) {
            f.reopen("/vault");
            execRaw(f.databasePath(), c.tamper);
        }
        f.reopen(c.root);
        EXPECT_EQ(f.store().noteCount(), c.kept ? 1 : 0);
        EXPECT_EQ(f.store().isReady(), c.kept);
        EXPECT_EQ(f.store().needsFullBuild(), !c.kept);
        EXPECT_EQ(sqlColumn(f.databasePath(), "PRAGMA user_version"), QStringList{"20"});
        EXPECT_EQ(sqlColumn(f.databasePath(), "SELECT value FROM meta WHERE key='vaultRoot'"), QStringList{c.root});
    }
}

TEST(VaultIndexStore, OnlyBuiltOneCountsAsReady)
{
    for (const char* value : {"true", "0", " 1"}) {
        SCOPED_TRACE(value);
        StoreFixture f;
        f.store().markBuilt();
        f.reopen("/vault");
        const QByteArray sql = "UPDATE meta SET value='" + QByteArray(value) + "' WHERE key='built'";
        execRaw(f.databasePath(), sql.constData());
        f.reopen("/vault");
        EXPECT_FALSE(f.store().isReady());
        EXPECT_TRUE(f.store().needsFullBuild());
    }
}

TEST(VaultIndexStore, OpenFailures)
{
    TempVault vault;
    // A folder where the file should be: SQLite cannot open it.
    vault.mkdir("db.sqlite");
    auto opened = VaultIndexStore::open(vault.filePath("db.sqlite"), "/v");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().kind, VaultIndexStore::StoreError::Kind::openFailed);
    EXPECT_FALSE(opened.error().message.isEmpty());

    // A plain file where the folder should be.
    vault.write("file", QByteArray("x"));
    opened = VaultIndexStore::open(vault.filePath("file/sub/db.sqlite"), "/v");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().kind, VaultIndexStore::StoreError::Kind::folderCreationFailed);

    // Not a database at all: the first pragma fails and names the statement.
    vault.write("junk.sqlite", QByteArray(4096, 'j'));
    opened = VaultIndexStore::open(vault.filePath("junk.sqlite"), "/v");
    ASSERT_FALSE(opened);
    EXPECT_NE(opened.error().kind, VaultIndexStore::StoreError::Kind::folderCreationFailed);
}

TEST(VaultIndexStore, CreatesIntermediateFolders)
{
    TempVault vault;
    const auto opened = VaultIndexStore::open(vault.filePath("a/b/c/index.sqlite"), "/v");
    ASSERT_TRUE(opened);
    EXPECT_TRUE(QFile::exists(vault.filePath("a/b/c/index.sqlite")));
}

TEST(VaultIndexStore, TitleKey)
{
    EXPECT_EQ(VaultIndexStore::titleKey("  Project Alpha\n"), "project alpha");
    EXPECT_EQ(VaultIndexStore::titleKey(" \t\n "), "");
    EXPECT_EQ(VaultIndexStore::titleKey(QStringLiteral("ÉTÉ")), QStringLiteral("été"));
}

TEST(VaultIndexStore, SchemaFailureNamesTheStatement)
{
    TempVault vault;
    const QString path = vault.filePath("broken.sqlite");
    // A current-version file whose table lacks a column the schema indexes.
    execRaw(path, "CREATE TABLE meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);"
                  "CREATE TABLE note_properties(key TEXT);"
                  "PRAGMA user_version=20;");
    const auto opened = VaultIndexStore::open(path, "/v");
    ASSERT_FALSE(opened);
    EXPECT_EQ(opened.error().kind, VaultIndexStore::StoreError::Kind::execFailed);
    const QString statement = "CREATE INDEX IF NOT EXISTS idx_note_properties_note_id ON note_properties(note_id)";
    EXPECT_EQ(opened.error().message, QStringLiteral("no such column: note_id \u2014 ") + statement.left(80));
}
