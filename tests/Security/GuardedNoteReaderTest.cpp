#include "Security/GuardedNoteReader.h"
#include "Security/NoteEncryption.h"

#include "TempVault.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace cindral;
using Error = GuardedNoteReadError;
using GuardedNoteReader::read;

namespace cindral {
void PrintTo(const GuardedNoteReadError& e, std::ostream* os)
{
    *os << "kind " << int(e.kind) << " path '" << e.path.toStdString() << "' bytes " << e.bytes;
}
} // namespace cindral

namespace {

bool symlinkTo(const QString& target, const QString& link)
{
    return ::symlink(QFile::encodeName(target).constData(), QFile::encodeName(link).constData()) == 0;
}

} // namespace

TEST(GuardedNoteReaderTest, NormalizesSeparatorsAndLeadingDots)
{
    TempVault vault;
    vault.write(u"notes/week.md"_qs, QByteArray("# Week\n"));
    for (const QString& path : {u"notes\\week.md"_qs, u"notes//week.md"_qs, u"./notes/week.md"_qs, u"././notes///week.md"_qs}) {
        const auto note = read(path, vault.path());
        ASSERT_TRUE(note) << path.toStdString();
        EXPECT_EQ(note->relativePath, u"notes/week.md"_qs);
        EXPECT_EQ(note->url, vault.filePath(u"notes/week.md"_qs));
        EXPECT_EQ(note->text, u"# Week\n"_qs);
        EXPECT_EQ(note->bytes, 7);
        EXPECT_FALSE(note->isGenerated);
    }
    EXPECT_EQ(GuardedNoteReader::normalize(u" a\\\\b/./c.md"_qs), u" a/b/./c.md"_qs);
}

TEST(GuardedNoteReaderTest, PathRules)
{
    TempVault vault;
    vault.write(u"notes/A.MD"_qs, QByteArray("a"));
    vault.write(u"notes/a.markdown"_qs, QByteArray("b"));
    for (const QString& ok : {u"notes/A.MD"_qs, u"notes/a.markdown"_qs})
        EXPECT_TRUE(read(ok, vault.path())) << ok.toStdString();

    // The first group reports the caller's path unchanged.
    for (const QString& path : {u"/etc/hosts.md"_qs, u"~/notes/a.md"_qs, u"../a.md"_qs, u"notes/../../a.md"_qs,
                                u"notes\\..\\a.md"_qs, QString()})
        EXPECT_EQ(read(path, vault.path()).error(), Error::pathRejected(path)) << path.toStdString();

    for (const QString& path : {u"notes/a.txt"_qs, u"notes/"_qs, u"notes/README"_qs, u".git/a.md"_qs,
                                u"notes/.hidden/a.md"_qs, u"notes/ .draft.md"_qs, u"lib/node_modules/a.md"_qs,
                                u"Tarvel Exports/a.md"_qs, u".tarvel/insights/a.md"_qs})
        EXPECT_EQ(read(path, vault.path()).error(), Error::pathRejected(path)) << path.toStdString();
    EXPECT_EQ(read(u"notes//x.txt"_qs, vault.path()).error(), Error::pathRejected(u"notes/x.txt"_qs));
}

TEST(GuardedNoteReaderTest, PercentSignsStayLiteral)
{
    TempVault vault;
    vault.write(u"100% done.md"_qs, QByteArray("done"));
    vault.write(u"a%20b.md"_qs, QByteArray("encoded name"));
    EXPECT_EQ(read(u"100% done.md"_qs, vault.path()).value().text, u"done"_qs);
    EXPECT_EQ(read(u"a%20b.md"_qs, vault.path()).value().text, u"encoded name"_qs);
    EXPECT_EQ(read(u"a b.md"_qs, vault.path()).error(), Error::notFound(u"a b.md"_qs));
}

TEST(GuardedNoteReaderTest, SymbolicLinksNeverLeadOutOfTheVault)
{
    TempVault vault;
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    const QString secret = outside.filePath(u"secret.md"_qs);
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("outside the vault");
    }
    vault.write(u"inside.md"_qs, QByteArray("inside"));
    vault.mkdir(u"real"_qs);
    vault.write(u"real/b.md"_qs, QByteArray("via folder link"));

    ASSERT_TRUE(symlinkTo(secret, vault.filePath(u"leak.md"_qs)));
    ASSERT_TRUE(symlinkTo(vault.filePath(u"inside.md"_qs), vault.filePath(u"a.md"_qs)));
    ASSERT_TRUE(symlinkTo(outside.path(), vault.filePath(u"away"_qs)));
    ASSERT_TRUE(symlinkTo(vault.filePath(u"real"_qs), vault.filePath(u"alias"_qs)));

    EXPECT_EQ(read(u"leak.md"_qs, vault.path()).error(), Error::pathRejected(u"leak.md"_qs));
    EXPECT_EQ(read(u"a.md"_qs, vault.path()).error(), Error::pathRejected(u"a.md"_qs));
    EXPECT_EQ(read(u"away/secret.md"_qs, vault.path()).error(), Error::pathRejected(u"away/secret.md"_qs));
    EXPECT_EQ(GuardedNoteReader::validatedURL(u"away/secret.md"_qs, vault.path()).error(),
              Error::pathRejected(u"away/secret.md"_qs));
    // A folder link that stays inside the vault is followed.
    EXPECT_EQ(read(u"alias/b.md"_qs, vault.path()).value().text, u"via folder link"_qs);
}

TEST(GuardedNoteReaderTest, FileSwappedForALinkAfterValidationIsNotRead)
{
    TempVault vault;
    QTemporaryDir outside;
    const QString secret = outside.filePath(u"secret.md"_qs);
    {
        QFile f(secret);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("outside the vault");
    }
    vault.write(u"note.md"_qs, QByteArray("mine"));
    ASSERT_TRUE(GuardedNoteReader::validatedURL(u"note.md"_qs, vault.path()));
    // The swap a racing process would make between a check and a second open.
    ASSERT_TRUE(QFile::remove(vault.filePath(u"note.md"_qs)));
    ASSERT_TRUE(symlinkTo(secret, vault.filePath(u"note.md"_qs)));
    const auto result = read(u"note.md"_qs, vault.path());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(), Error::pathRejected(u"note.md"_qs));
}

TEST(GuardedNoteReaderTest, MissingAndSpecialFiles)
{
    TempVault vault;
    EXPECT_EQ(read(u"missing.md"_qs, vault.path()).error(), Error::notFound(u"missing.md"_qs));
    EXPECT_EQ(read(u"nofolder/missing.md"_qs, vault.path()).error(), Error::notFound(u"nofolder/missing.md"_qs));
    vault.mkdir(u"folder.md"_qs);
    EXPECT_EQ(read(u"folder.md"_qs, vault.path()).error(), Error::pathRejected(u"folder.md"_qs));
    ASSERT_EQ(::mkfifo(QFile::encodeName(vault.filePath(u"pipe.md"_qs)).constData(), 0600), 0);
    EXPECT_EQ(read(u"pipe.md"_qs, vault.path()).error(), Error::pathRejected(u"pipe.md"_qs));
}

TEST(GuardedNoteReaderTest, SizeLimit)
{
    TempVault vault;
    vault.write(u"exact.md"_qs, QByteArray(GuardedNoteReader::maxBytes, 'x'));
    vault.write(u"over.md"_qs, QByteArray(GuardedNoteReader::maxBytes + 1, 'x'));
    const auto exact = read(u"exact.md"_qs, vault.path());
    ASSERT_TRUE(exact);
    EXPECT_EQ(exact->bytes, GuardedNoteReader::maxBytes);
    EXPECT_EQ(read(u"over.md"_qs, vault.path()).error(), Error::tooLarge(u"over.md"_qs, 2'097'153));
}

TEST(GuardedNoteReaderTest, ContentRules)
{
    TempVault vault;
    vault.write(u"bad.md"_qs, QByteArray("ok \xff\xfe end"));
    const auto bad = read(u"bad.md"_qs, vault.path());
    ASSERT_TRUE(bad);
    EXPECT_TRUE(bad->text.contains(QChar(0xFFFD)));
    EXPECT_TRUE(bad->text.endsWith(u" end"_qs));
    EXPECT_EQ(bad->bytes, 9);

    const auto envelope = NoteEncryption::seal(u"secret"_qs, QByteArray(32, 'k'));
    ASSERT_TRUE(envelope);
    vault.write(u"locked.md"_qs, *envelope);
    EXPECT_EQ(read(u"locked.md"_qs, vault.path()).error(), Error::locked(u"locked.md"_qs));

    vault.write(u"Atlas Pages/Topic.md"_qs, QByteArray("generated"));
    EXPECT_TRUE(read(u"Atlas Pages/Topic.md"_qs, vault.path()).value().isGenerated);

    const QString dated = vault.write(u"dated.md"_qs, QByteArray("d"));
    struct timespec times[2] = {{1'700'000'000, 0}, {1'700'000'000, 250'000'000}};
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(dated).constData(), times, 0), 0);
    const auto note = read(u"dated.md"_qs, vault.path());
    ASSERT_TRUE(note);
    EXPECT_EQ(note->modified, QDateTime::fromMSecsSinceEpoch(1'700'000'000'250, Qt::UTC));
    EXPECT_EQ(note->modified.timeSpec(), Qt::UTC);
}
