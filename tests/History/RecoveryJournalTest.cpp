#include "History/RecoveryJournal.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace cindral;

namespace {

RecoverableBuffer buffer(const QString& id, const char* iso, const QString& text = QStringLiteral("unsaved"))
{
    RecoverableBuffer b;
    b.id = id;
    b.title = QStringLiteral("Title ") + id;
    b.text = text;
    b.updatedAt = QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toUTC();
    return b;
}

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

} // namespace

TEST(RecoveryJournal, EntryNamesAreReadableAndHashed)
{
    struct Case { const char* id; const char* name; };
    const Case cases[] = {
        {"abc", "abc-e71fa2190541574b.json"},
        {"source:/Notes/a b.md", "source__Notes_a_b_md-97ee32369bf7c54d.json"},
        {"aa", "aa-89c4307b54596b7.json"},
        {"", "-cbf29ce484222325.json"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(RecoveryJournal::entryFileName(QString::fromUtf8(c.id)), QString::fromLatin1(c.name)) << c.id;
    EXPECT_NE(RecoveryJournal::entryFileName(QStringLiteral("a/b")), RecoveryJournal::entryFileName(QStringLiteral("a:b")));
    const QString long1 = QString(48, QLatin1Char('x')) + QStringLiteral("1");
    const QString long2 = QString(48, QLatin1Char('x')) + QStringLiteral("2");
    EXPECT_NE(RecoveryJournal::entryFileName(long1), RecoveryJournal::entryFileName(long2));
    EXPECT_TRUE(RecoveryJournal::entryFileName(QStringLiteral("été漢\U0001F600")).startsWith(QStringLiteral("été漢_-")));
}

TEST(RecoveryJournal, SessionSnapshotsAndCleanShutdown)
{
    QTemporaryDir tmp;
    RecoveryJournal journal(tmp.filePath(QStringLiteral("Recovery")));
    EXPECT_FALSE(journal.uncleanShutdownDetected());
    journal.startSession();
    EXPECT_TRUE(journal.uncleanShutdownDetected());

    RecoverableBuffer full = buffer(QStringLiteral("tab-1"), "2026-03-01T09:30:00Z");
    full.originalPath = QStringLiteral("/v/a.md");
    full.vaultPath = QStringLiteral("/v");
    full.selectionLocation = 4;
    full.selectionLength = 2;
    full.scrollPosition = 120.5;
    full.scrollFraction = 0.25;
    full.kind = RecoverableBufferKind::sourceFile;
    const RecoverableBuffer newer = buffer(QStringLiteral("standalone:x"), "2026-03-01T10:00:00Z");
    ASSERT_TRUE(journal.snapshot({full, newer}));
    EXPECT_EQ(journal.recoveredBuffers(), (QList<RecoverableBuffer>{newer, full}));

    // A later snapshot replaces the set; absent optionals stay absent.
    ASSERT_TRUE(journal.snapshot({newer}));
    EXPECT_EQ(journal.recoveredBuffers(), QList<RecoverableBuffer>{newer});
    journal.remove(QStringLiteral("never-journalled"));
    EXPECT_EQ(journal.recoveredBuffers().size(), 1);

    // A second launch after a crash sees the marker and the buffers.
    RecoveryJournal relaunch(journal.directory());
    EXPECT_TRUE(relaunch.uncleanShutdownDetected());
    EXPECT_EQ(relaunch.recoveredBuffers(), QList<RecoverableBuffer>{newer});

    relaunch.recordCleanShutdown();
    EXPECT_FALSE(relaunch.uncleanShutdownDetected());
    EXPECT_TRUE(QDir(relaunch.entriesDirectory()).isEmpty());
}

TEST(RecoveryJournal, SkipsDamagedEntriesAndKeepsOldOnesWhenAWriteFails)
{
    QTemporaryDir tmp;
    RecoveryJournal journal(tmp.path());
    const RecoverableBuffer a = buffer(QStringLiteral("a"), "2026-01-01T00:00:00Z");
    const RecoverableBuffer b = buffer(QStringLiteral("b"), "2026-01-02T00:00:00Z");
    ASSERT_TRUE(journal.snapshot({a}));

    const QDir entries(journal.entriesDirectory());
    writeFile(entries.filePath(QStringLiteral("nokind.json")),
              R"({"id":"n","title":"t","text":"x","isDraft":true,"updatedAt":"2026-01-03T00:00:00Z"})");
    writeFile(entries.filePath(QStringLiteral("badkind.json")),
              R"({"id":"k","title":"t","text":"x","isDraft":true,"updatedAt":"2026-01-03T00:00:00Z","kind":"other"})");
    writeFile(entries.filePath(QStringLiteral("fraction.json")),
              R"({"id":"f","title":"t","text":"x","isDraft":true,"updatedAt":"2026-01-03T00:00:00.5Z"})");
    writeFile(entries.filePath(QStringLiteral("broken.json")), "{\"id\":");
    // What a crash between the temporary file and the rename leaves behind.
    writeFile(entries.filePath(RecoveryJournal::entryFileName(QStringLiteral("a")) + QStringLiteral(".Xy12zq")), "{\"id\":\"a\"");
    const auto read = journal.recoveredBuffers();
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0].id, QStringLiteral("n"));
    EXPECT_EQ(read[0].kind, RecoverableBufferKind::markdownTab);
    EXPECT_EQ(read[1], a);

    // Make b's entry unwritable: a folder stands where its file would go.
    QDir().mkpath(entries.filePath(RecoveryJournal::entryFileName(QStringLiteral("b"))));
    EXPECT_FALSE(journal.snapshot({b}));
    EXPECT_TRUE(journal.lastWriteError().has_value());
    EXPECT_TRUE(entries.exists(RecoveryJournal::entryFileName(QStringLiteral("a"))));

    journal.clear();
    EXPECT_TRUE(entries.isEmpty());
    EXPECT_EQ(RecoveryShutdownPolicy::action(true, true), RecoveryShutdownAction::preserveExistingJournal);
    EXPECT_EQ(RecoveryShutdownPolicy::action(false, true), RecoveryShutdownAction::snapshotCurrentBuffers);
    EXPECT_EQ(RecoveryShutdownPolicy::action(false, false), RecoveryShutdownAction::recordCleanShutdown);
}
