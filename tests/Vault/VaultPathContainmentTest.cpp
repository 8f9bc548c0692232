#include "Vault/VaultPathContainment.h"

#include "TempVault.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <unistd.h>

using namespace cindral;
namespace VPC = VaultPathContainment;

namespace {

// A vault folder "V" and an outside folder "Out" side by side in one
// temporary folder, so that escapes can be tested against a real neighbour.
struct Layout {
    TempVault base;
    QString vault = base.mkdir(QStringLiteral("V"));
    QString outside = base.mkdir(QStringLiteral("Out"));
};

} // namespace

TEST(VaultPathContainment, ComparesWholeComponentsNotTextPrefixes)
{
    Layout l;
    l.base.mkdir(QStringLiteral("V2"));
    l.base.write(QStringLiteral("V2/x.md"), QByteArray("x"));
    l.base.write(QStringLiteral("V/Notes2/n.md"), QByteArray("n"));
    l.base.mkdir(QStringLiteral("V/Notes"));

    EXPECT_FALSE(VPC::contains(l.base.filePath("V2/x.md"), l.vault));
    EXPECT_FALSE(VPC::contains(l.base.filePath("V/Notes2/n.md"), l.base.filePath("V/Notes")));
    EXPECT_TRUE(VPC::contains(l.base.filePath("V/Notes2/n.md"), l.vault));
    EXPECT_FALSE(VPC::contains(l.vault, l.vault, false));
    EXPECT_TRUE(VPC::contains(l.vault, l.vault, true));
    EXPECT_TRUE(VPC::contains(l.vault + "/", l.vault, true));
    // Not yet existing notes can still be tested.
    EXPECT_TRUE(VPC::contains(l.vault + "/New/Deep/n.md", l.vault));

    // The lexical relative path uses the same component rule.
    EXPECT_EQ(VPC::relativePath(l.base.filePath("V2/x.md"), l.vault), std::nullopt);
    EXPECT_EQ(VPC::relativePath(QStringLiteral("/V2/x.md"), QStringLiteral("/V")), std::nullopt);
    EXPECT_EQ(VPC::relativePath(QStringLiteral("/V/2/x.md"), QStringLiteral("/V/")), QStringLiteral("2/x.md"));
    EXPECT_EQ(VPC::relativePath(QStringLiteral("/V//a/./b.md"), QStringLiteral("/V")), QStringLiteral("a/b.md"));
    EXPECT_EQ(VPC::relativePath(QStringLiteral("/V"), QStringLiteral("/V")), std::nullopt);
    EXPECT_EQ(VPC::relativePath(QStringLiteral("/V"), QStringLiteral("/V"), true), QString());
    EXPECT_EQ(VPC::relativePath(QStringLiteral("/V/a/../../x"), QStringLiteral("/V")), std::nullopt);
}

TEST(VaultPathContainment, ComparesCaseSensitivelyButUnderCanonicalEquivalence)
{
    Layout l;
    l.base.mkdir(QStringLiteral("V/Caf\u00E9"));
    EXPECT_TRUE(VPC::contains(l.vault + QStringLiteral("/Cafe\u0301/n.md"), l.vault + QStringLiteral("/Caf\u00E9")));
    EXPECT_FALSE(VPC::contains(l.base.filePath("v/n.md"), l.vault));
}

TEST(VaultPathContainment, SymbolicLinksPointingOutsideLeadOutside)
{
    Layout l;
    l.base.write(QStringLiteral("Out/secret.md"), QByteArray("secret"));
    ASSERT_TRUE(QFile::link(l.outside, l.vault + "/linkdir"));
    ASSERT_TRUE(QFile::link(l.outside + "/secret.md", l.vault + "/note.md"));
    // A dangling link: its target does not exist yet, a write would create it outside.
    ASSERT_TRUE(QFile::link(l.outside + "/later.md", l.vault + "/dangling.md"));
    // A relative link climbing out.
    ASSERT_EQ(::symlink("../Out", QFile::encodeName(l.vault + "/rel").constData()), 0);

    const QString cases[] = {
        l.vault + "/linkdir",
        l.vault + "/linkdir/secret.md",
        l.vault + "/linkdir/missing/deeper.md",
        l.vault + "/note.md",
        l.vault + "/dangling.md",
        l.vault + "/rel/secret.md",
    };
    for (const QString& path : cases)
        EXPECT_FALSE(VPC::contains(path, l.vault, true)) << path.toStdString();

    EXPECT_EQ(VPC::containedURL(QStringLiteral("linkdir/x.md"), l.vault), std::nullopt);
    EXPECT_EQ(VPC::containedURL(QStringLiteral("dangling.md"), l.vault), std::nullopt);
    // ".." after a link goes to the parent of the link's target, as the system resolves it.
    EXPECT_EQ(VPC::containedURL(QStringLiteral("linkdir/../Out/x.md"), l.vault), std::nullopt);
    EXPECT_EQ(VPC::containedURL(QStringLiteral("linkdir/../V/x.md"), l.vault), l.vault + "/x.md");
    EXPECT_EQ(VPC::canonical(l.vault + "/linkdir/../name"), l.base.path() + "/name");
}

TEST(VaultPathContainment, SymbolicLinkLoopsEndTheWalk)
{
    Layout l;
    ASSERT_EQ(::symlink("loop", QFile::encodeName(l.vault + "/loop").constData()), 0);
    ASSERT_EQ(::symlink("b", QFile::encodeName(l.vault + "/a").constData()), 0);
    ASSERT_EQ(::symlink("a", QFile::encodeName(l.vault + "/b").constData()), 0);
    EXPECT_TRUE(VPC::contains(l.vault + "/loop/x.md", l.vault));
    EXPECT_TRUE(VPC::contains(l.vault + "/a", l.vault));
}

TEST(VaultPathContainment, LinksInsideTheVaultAndLinkedRootsStayInside)
{
    Layout l;
    l.base.write(QStringLiteral("V/Real/a.md"), QByteArray("a"));
    ASSERT_TRUE(QFile::link(l.vault + "/Real", l.vault + "/Alias"));
    ASSERT_TRUE(QFile::link(l.vault, l.base.path() + "/VaultLink"));
    const QString linkedRoot = l.base.path() + "/VaultLink";

    EXPECT_TRUE(VPC::contains(l.vault + "/Alias/a.md", l.vault));
    EXPECT_TRUE(VPC::contains(linkedRoot + "/Real/a.md", l.vault));
    EXPECT_TRUE(VPC::contains(l.vault + "/Real/a.md", linkedRoot));
    EXPECT_TRUE(VPC::contains(linkedRoot + "/not-yet.md", l.vault));
    EXPECT_EQ(VPC::canonical(linkedRoot + "/Alias/a.md"), l.vault + "/Real/a.md");
    EXPECT_EQ(VPC::canonical(l.vault + "/Missing/../Real/./a.md"), l.vault + "/Real/a.md");
}

TEST(VaultPathContainment, ContainedURLJoinsOnlyPathsThatStayStrictlyInside)
{
    Layout l;
    l.base.mkdir(QStringLiteral("V/a"));
    struct Case { QString relative; std::optional<QString> expected; };
    const Case cases[] = {
        {QStringLiteral("a/../x"), l.vault + "/x"},
        {QStringLiteral("a/../../x"), std::nullopt},
        {QStringLiteral("%2E%2E/x"), std::nullopt},
        {QStringLiteral("100%"), l.vault + "/100%"},
        {QStringLiteral("My%20Note.md"), l.vault + "/My Note.md"},
        {QStringLiteral("sub%2Fdeep.md"), l.vault + "/sub/deep.md"},
        {QStringLiteral("./new/./n.md"), l.vault + "/new/n.md"},
        {QString(), std::nullopt},
        {QStringLiteral("/etc/hosts"), std::nullopt},
        {QStringLiteral("%2Fetc/hosts"), std::nullopt},
        {QStringLiteral("."), std::nullopt},
        {QStringLiteral("a/.."), std::nullopt},
        {QStringLiteral("x%00.md"), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VPC::containedURL(c.relative, l.vault), c.expected) << c.relative.toStdString();
}

TEST(VaultPathContainment, SafeFilenameKeepsOnlyTheLastUsableComponent)
{
    struct Case { QString name; std::optional<QString> expected; };
    const Case cases[] = {
        {QStringLiteral("  Report.pdf \n"), QStringLiteral("Report.pdf")},
        {QStringLiteral("x/y/../z.txt"), QStringLiteral("z.txt")},
        {QStringLiteral("a%2Fb"), QStringLiteral("b")},
        {QStringLiteral("b/"), QStringLiteral("b")},
        {QStringLiteral(".hidden:name"), QStringLiteral(".hidden:name")},
        {QStringLiteral("100%"), QStringLiteral("100%")},
        {QStringLiteral(".."), std::nullopt},
        {QStringLiteral("."), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("///"), std::nullopt},
        {QStringLiteral("a/ .. "), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VPC::safeFilename(c.name), c.expected) << c.name.toStdString();
}
