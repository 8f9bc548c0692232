#include "Vault/VaultStarredNotesStore.h"

#include "QtPrinters.h"
#include "TempVault.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace cindral;
namespace Store = VaultStarredNotesStore;
using Kind = Store::StoreError::Kind;

namespace {

const QDateTime t0 = QDateTime(QDate(2024, 5, 3), QTime(9, 30, 15, 250), Qt::UTC);

template <typename T>
std::optional<Kind> errorKind(const std::expected<T, Store::StoreError>& result)
{
    return result ? std::nullopt : std::optional<Kind>(result.error().kind);
}

QStringList pathsOf(const QList<VaultStarredNoteRecord>& records)
{
    QStringList paths;
    for (const auto& r : records)
        paths.append(r.relativePath);
    return paths;
}

} // namespace

TEST(VaultStarredNotesStore, TogglesStarsWithTitlesAndHashes)
{
    TempVault v;
    v.write(QStringLiteral("Plan.MD"), QByteArray("\n  #   Big Plan  \nbody"));
    v.write(QStringLiteral("fm.md"), QByteArray("---\ntitle: x\n---\n# Heading"));
    v.write(QStringLiteral("h2.md"), QByteArray("## Sub"));

    const auto starred = Store::toggle(QStringLiteral("Plan.MD"), QStringLiteral("   "), v.path(), t0);
    ASSERT_TRUE(starred && starred->has_value());
    const VaultStarredNoteRecord& record = **starred;
    EXPECT_EQ(record.id, v.path() + QStringLiteral("::Plan.MD"));
    EXPECT_EQ(record.vaultID, v.path());
    EXPECT_EQ(record.title, QStringLiteral("Big Plan"));
    EXPECT_EQ(record.fileKind, QStringLiteral("markdown"));
    EXPECT_EQ(record.lastKnownPath, v.filePath("Plan.MD"));
    EXPECT_EQ(record.lastKnownHash.size(), 64);
    EXPECT_FALSE(record.fileSystemBookmarkData.has_value());

    EXPECT_EQ((*Store::toggle(QStringLiteral("fm.md"), std::nullopt, v.path(), t0))->title, QStringLiteral("fm"));
    EXPECT_EQ((*Store::toggle(QStringLiteral("h2.md"), QStringLiteral(" Given \n"), v.path(), t0))->title,
              QStringLiteral("Given"));
    EXPECT_EQ(pathsOf(Store::load(v.path())), QStringList({"h2.md", "fm.md", "Plan.MD"}));

    // Whole seconds survive a round trip through the file.
    const QList<VaultStarredNoteRecord> loaded = Store::load(v.path());
    EXPECT_EQ(loaded.last().starredAt, QDateTime(QDate(2024, 5, 3), QTime(9, 30, 15), Qt::UTC));

    // A path in other letter case removes the star.
    const auto removed = Store::toggle(QStringLiteral("plan.md"), std::nullopt, v.path(), t0);
    EXPECT_EQ(errorKind(removed), Kind::NoteMissing); // case-sensitive file system: plan.md does not exist
    const auto unstar = Store::toggle(QStringLiteral("Plan.MD"), std::nullopt, v.path(), t0);
    ASSERT_TRUE(unstar);
    EXPECT_FALSE(unstar->has_value());
    EXPECT_EQ(pathsOf(Store::load(v.path())), QStringList({"h2.md", "fm.md"}));
}

TEST(VaultStarredNotesStore, ChecksNotesBeforeChangingAnything)
{
    TempVault v;
    v.write(QStringLiteral("photo.png"), QByteArray("png"));
    v.write(QStringLiteral("locked.md"), QByteArray("---\ntarvel_encrypted: v1\n---\nxyz"));
    v.write(QStringLiteral("bad.md"), QByteArray("\xFF"));
    struct Case { const char* path; Kind kind; };
    const Case cases[] = {
        {"../x.md", Kind::PathRejected}, {"", Kind::PathRejected}, {"photo.png", Kind::UnsupportedFile},
        {"gone.md", Kind::NoteMissing}, {"bad.md", Kind::UnreadableNote}, {"locked.md", Kind::EncryptedNote},
    };
    for (const Case& c : cases)
        EXPECT_EQ(errorKind(Store::toggle(QString::fromUtf8(c.path), std::nullopt, v.path(), t0)), c.kind) << c.path;
    EXPECT_FALSE(QFileInfo::exists(Store::metadataURL(v.path())));

    // removeRecord works whatever the note became, and writes nothing when nothing matches.
    EXPECT_TRUE(Store::removeRecord(QStringLiteral("locked.md"), v.path()));
    EXPECT_FALSE(QFileInfo::exists(Store::metadataURL(v.path())));
}

TEST(VaultStarredNotesStore, MovesAndRemovesStars)
{
    TempVault v;
    v.write(QStringLiteral("a.md"), QByteArray("# A"));
    v.write(QStringLiteral("New/b.md"), QByteArray("no heading"));
    ASSERT_TRUE(Store::toggle(QStringLiteral("a.md"), QStringLiteral("Custom"), v.path(), t0));
    QList<VaultStarredNoteRecord> records = Store::load(v.path());
    records.append(records.first());
    records.last().relativePath = QStringLiteral("A.MD");
    ASSERT_TRUE(Store::save(records, v.path()));

    EXPECT_TRUE(Store::moveRecord(QStringLiteral("missing.md"), QStringLiteral("../bad"), v.path(), t0));
    EXPECT_EQ(errorKind(Store::moveRecord(QStringLiteral("a.md"), QStringLiteral("nowhere.md"), v.path(), t0)),
              Kind::NoteMissing);
    const QDateTime later = t0.addSecs(60);
    ASSERT_TRUE(Store::moveRecord(QStringLiteral("a.md"), QStringLiteral("New/b.md"), v.path(), later));
    const QList<VaultStarredNoteRecord> moved = Store::load(v.path());
    ASSERT_EQ(moved.size(), 2);
    EXPECT_EQ(moved[0].relativePath, QStringLiteral("New/b.md"));
    EXPECT_EQ(moved[0].title, QStringLiteral("b"));
    EXPECT_EQ(moved[0].id, v.path() + QStringLiteral("::New/b.md"));
    EXPECT_EQ(moved[0].updatedAt, QDateTime(QDate(2024, 5, 3), QTime(9, 31, 15), Qt::UTC));
    EXPECT_EQ(moved[0].starredAt, QDateTime(QDate(2024, 5, 3), QTime(9, 30, 15), Qt::UTC));
    EXPECT_EQ(moved[1].relativePath, QStringLiteral("A.MD"));

    v.write(QStringLiteral("c.md"), QByteArray("c"));
    ASSERT_TRUE(Store::toggle(QStringLiteral("c.md"), std::nullopt, v.path(), t0));
    QList<VaultStarredNoteRecord> twice = Store::load(v.path());
    twice.append(twice.first());
    twice.last().relativePath = QStringLiteral("C.md");
    ASSERT_TRUE(Store::save(twice, v.path()));
    ASSERT_TRUE(Store::removeRecord(QStringLiteral("c.MD"), v.path()));
    EXPECT_EQ(pathsOf(Store::load(v.path())), QStringList({"New/b.md", "A.MD"}));
}

TEST(VaultStarredNotesStore, FileFormatAndVisibility)
{
    TempVault v;
    v.write(QStringLiteral("My Note.md"), QByteArray("# Mine"));
    v.write(QStringLiteral("locked.md"), QByteArray("---\ntarvel_encrypted:\n---\n"));
    v.write(QStringLiteral("x.png"), QByteArray("png"));
    VaultStarredNoteRecord base;
    base.id = QStringLiteral("id");
    base.vaultID = v.path();
    base.title = QStringLiteral("t");
    base.fileKind = QStringLiteral("markdown");
    base.starredAt = t0;
    base.updatedAt = t0;
    base.lastKnownHash = QString(64, QLatin1Char('0'));
    base.lastKnownPath = QStringLiteral("/x");
    base.fileSystemBookmarkData = QByteArray("\x01\x02");
    QList<VaultStarredNoteRecord> records;
    for (const char* path : {"My%20Note.md", "/abs.md", "../x.md", ".", "", "locked.md", "x.png", "deleted.md"}) {
        records.append(base);
        records.last().relativePath = QString::fromUtf8(path);
    }
    ASSERT_TRUE(Store::save(records, v.path()));
    EXPECT_EQ(pathsOf(Store::visibleRecords(v.path())), QStringList{"My%20Note.md"});

    QFile file(Store::metadataURL(v.path()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("[\n    {\n        \"fileKind\": \"markdown\",\n        \"fileSystemBookmarkData\": \"AQI=\","));
    EXPECT_TRUE(bytes.contains("\"starredAt\": \"2024-05-03T09:30:15Z\""));
    EXPECT_EQ(Store::load(v.path()).first().fileSystemBookmarkData, QByteArray("\x01\x02"));
}

TEST(VaultStarredNotesStore, ADamagedFileIsSetAsideNotOverwritten)
{
    TempVault v;
    v.write(QStringLiteral("a.md"), QByteArray("# A"));
    const QByteArray damaged = R"([{"id":"x","vaultID":"v","relativePath":"old.md","title":"Old","fileKind":"markdown",)"
                               R"("starredAt":"2024-05-03T09:30:15.5Z","updatedAt":"2024-05-03T09:30:15Z",)"
                               R"("lastKnownHash":"h","lastKnownPath":"/p"}])";
    v.write(QStringLiteral(".tarvel/starred.json"), damaged);
    EXPECT_TRUE(Store::load(v.path()).isEmpty());
    EXPECT_TRUE(Store::visibleRecords(v.path()).isEmpty());

    ASSERT_TRUE(Store::toggle(QStringLiteral("a.md"), std::nullopt, v.path(), t0));
    EXPECT_EQ(pathsOf(Store::load(v.path())), QStringList{"a.md"});
    EXPECT_EQ(v.read(QStringLiteral(".tarvel/starred.json.corrupt")), damaged);

    v.write(QStringLiteral(".tarvel/starred.json"), QByteArray("{not json"));
    ASSERT_TRUE(Store::save({}, v.path()));
    EXPECT_EQ(v.read(QStringLiteral(".tarvel/starred.json.corrupt-2")), QByteArray("{not json"));
    EXPECT_EQ(v.read(QStringLiteral(".tarvel/starred.json.corrupt")), damaged);
}

TEST(VaultStarredNotesStore, NeverWritesThroughAMetadataFolderLeadingOut)
{
    TempVault base;
    const QString root = base.mkdir(QStringLiteral("V"));
    base.write(QStringLiteral("V/a.md"), QByteArray("# A"));
    base.mkdir(QStringLiteral("Elsewhere"));
    ASSERT_TRUE(QFile::link(base.filePath("Elsewhere"), root + "/.tarvel"));
    EXPECT_EQ(errorKind(Store::toggle(QStringLiteral("a.md"), std::nullopt, root, t0)), Kind::WriteFailed);
    EXPECT_FALSE(base.exists(QStringLiteral("Elsewhere/starred.json")));
}

TEST(VaultStarredNotesStore, HeadingTitles)
{
    EXPECT_EQ(Store::headingTitle(QStringLiteral("\r\n\t# Title \u2028x")), QStringLiteral("Title"));
    EXPECT_EQ(Store::headingTitle(QStringLiteral("#   ")), std::nullopt);
    EXPECT_EQ(Store::headingTitle(QStringLiteral("#Title")), std::nullopt);
    EXPECT_EQ(Store::headingTitle(QStringLiteral("text\n# Title")), std::nullopt);
    EXPECT_EQ(Store::headingTitle(QString()), std::nullopt);
}
