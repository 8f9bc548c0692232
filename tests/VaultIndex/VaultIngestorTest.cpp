#include "VaultIndex/VaultIngestor.h"

#include "TempVault.h"

#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

using namespace cindral;

namespace {

void setMtime(const QString& path, time_t seconds)
{
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
}

QStringList titles(const QList<VaultDocument>& documents)
{
    QStringList result;
    for (const auto& document : documents)
        result.append(document.title);
    return result;
}

VaultIngestor::Options limit(int n)
{
    VaultIngestor::Options options;
    options.limit = n;
    return options;
}

} // namespace

TEST(VaultIngestor, CollectsEligibleNotesNewestFirst)
{
    TempVault v;
    setMtime(v.write("old.md", QByteArray("  old note text \n")), 1000);
    setMtime(v.write("new.MD", QByteArray("new note")), 3000);
    setMtime(v.write("sub/mid.md", QByteArray("mid note")), 2000);
    v.write("other.markdown", QByteArray("not taken"));
    v.write("blank.md", QByteArray("\n \n\t\n"));
    v.write("locked.md", QByteArray("---\ntarvel_encrypted: v1\n---\nAAAA\n"));
    v.write("cloud.md", QByteArray("placeholder"));
    for (const char* folder : {"build", "dist", ".venv", "DerivedData", ".hidden", "node_modules"})
        v.write(QString::fromLatin1(folder) + "/skipped.md", QByteArray("x"));
    v.write("private/secret.md", QByteArray("excluded by the caller"));

    VaultIngestor::Options options = limit(100);
    options.isDataless = [](const QString& path) { return path.endsWith("/cloud.md"); };
    options.includeURL = [](const QString& path) { return !path.endsWith("/private"); };
    const auto documents = VaultIngestor::markdownDocuments(v.path(), options);
    ASSERT_TRUE(documents);
    EXPECT_EQ(titles(*documents), QStringList({"new", "mid", "old"}));
    const VaultDocument& old = documents->last();
    EXPECT_EQ(old.text, "old note text");
    EXPECT_EQ(old.id, v.filePath("old.md"));
    EXPECT_EQ(old.sourceURL, v.filePath("old.md"));
    EXPECT_EQ(old.wordCount, 3);
    EXPECT_EQ(old.modifiedAt, QDateTime::fromSecsSinceEpoch(1000, Qt::UTC));
}

TEST(VaultIngestor, LimitAppliesInWalkOrderBeforeSorting)
{
    TempVault v;
    for (int i = 0; i < 40; ++i) {
        const QString name = QStringLiteral("n%1.md").arg(i, 2, 10, QLatin1Char('0'));
        setMtime(v.write(name, QByteArray("text")), 1000 + i * (i % 2 ? 1 : -1));
    }
    const auto ten = VaultIngestor::markdownDocuments(v.path(), limit(10));
    ASSERT_TRUE(ten);
    EXPECT_EQ(ten->size(), 10);
    for (const auto& document : *ten)
        EXPECT_LT(document.title, QStringLiteral("n10"));
    EXPECT_TRUE(std::is_sorted(ten->begin(), ten->end(),
                               [](const auto& a, const auto& b) { return a.modifiedAt > b.modifiedAt; }));
    const auto none = VaultIngestor::markdownDocuments(v.path(), limit(0));
    ASSERT_TRUE(none);
    EXPECT_EQ(none->size(), 1);
}

TEST(VaultIngestor, FailuresAndEmptyFolders)
{
    TempVault v;
    const auto missing = VaultIngestor::markdownDocuments(v.filePath("missing"), limit(5));
    ASSERT_TRUE(missing);
    EXPECT_TRUE(missing->isEmpty());

    v.write("good.md", QByteArray("fine"));
    v.write("bad.md", QByteArray("bad \xff byte"));
    const auto failed = VaultIngestor::markdownDocuments(v.path(), limit(5));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().kind, VaultIngestor::Error::Kind::unreadable);
    EXPECT_EQ(failed.error().path, v.filePath("bad.md"));

    TempVault many;
    for (int i = 0; i < 70; ++i)
        many.write(QStringLiteral("f%1.txt").arg(i), QByteArray("x"));
    int asked = 0;
    VaultIngestor::Options options = limit(5);
    options.isCancelled = [&asked] { return ++asked == 2; };
    const auto cancelled = VaultIngestor::markdownDocuments(many.path(), options);
    ASSERT_FALSE(cancelled);
    EXPECT_EQ(cancelled.error().kind, VaultIngestor::Error::Kind::cancelled);
    EXPECT_EQ(asked, 2); // on the 32nd and the 64th item
}

TEST(VaultIngestor, WordCount)
{
    EXPECT_EQ(VaultIngestor::wordCount("a 1 be to"), 2);
    EXPECT_EQ(VaultIngestor::wordCount("well-known"), 2);
    EXPECT_EQ(VaultIngestor::wordCount(QStringLiteral("Cafe\u0301 e\u0301 ÉTÉ")), 2);
    EXPECT_EQ(VaultIngestor::wordCount(""), 0);
    EXPECT_EQ(VaultIngestor::wordCount("x2 3d, 42"), 3);
}
