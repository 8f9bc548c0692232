#include "Vault/VaultFolderAdoptionCopy.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

using namespace cindral;
namespace Guard = VaultFolderAdoptionGuard;

TEST(VaultFolderAdoptionCopy, CountsSentences)
{
    struct Case { Guard::PreScan scan; const char* sentence; };
    const Case cases[] = {
        {{12, 0, 3}, "It has 12 files, and 3 of them are notes."},
        {{1, 0, 1}, "It has 1 file, and 1 of them is a note."},
        {{2, 0, 0}, "It has 2 files, and none of them are notes."},
        {{0, 0, 0}, "It has no files yet."},
        {{5001, 0, 12, true}, "It has more than 5,000 files, and at least 12 of them are notes."},
        {{700, 0, 0, false, true}, "It has more than 699 files, and none of the ones Tarvel looked at are notes."},
        {{2, 0, 0, true}, "It has more than 1 files, and none of the ones Tarvel looked at are notes."},
        {{1, 0, 1, true}, "It has more than 1 files, and at least 1 of them is a note."},
        {{0, 0, 0, false, false, 1}, "Tarvel could not finish counting its files."},
        {{1234567, 0, 0}, "It has 1,234,567 files, and none of them are notes."},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Guard::countsSentence(c.scan), QString::fromUtf8(c.sentence)) << c.sentence;
}

TEST(VaultFolderAdoptionCopy, TitlesByReason)
{
    using Kind = Guard::Reason::Kind;
    const Guard::Assessment home{QStringLiteral("/home/me"), Guard::SpecialFolder::home, {12, 0, 3},
                                 Guard::Reason{Kind::specialFolder, Guard::SpecialFolder::home}};
    const Guard::Copy c = Guard::copy(home);
    EXPECT_EQ(c.title, QStringLiteral("This looks like your home folder"));
    EXPECT_EQ(c.message, QStringLiteral("It has 12 files, and 3 of them are notes. Tarvel works best with a folder just for notes."));
    EXPECT_TRUE(c.detail.startsWith(QLatin1String("Tarvel reads every note in the folder you choose")));

    const Guard::Assessment slow{QStringLiteral("/x/Archive"), std::nullopt, {700, 0, 0, false, true},
                                 Guard::Reason{Kind::scanTimedOut}};
    EXPECT_EQ(Guard::copy(slow).title, QStringLiteral("\u201CArchive\u201D is slow to look through"));
    const Guard::Assessment full{QStringLiteral("/x/Stuff"), std::nullopt, {5001, 0, 0, true},
                                 Guard::Reason{Kind::tooManyNonNoteFiles}};
    EXPECT_EQ(Guard::copy(full).title, QStringLiteral("\u201CStuff\u201D holds much more than notes"));
    EXPECT_EQ(Guard::copy(Guard::Assessment{QStringLiteral("/")}).title,
              QStringLiteral("\u201C/\u201D holds much more than notes"));
}
