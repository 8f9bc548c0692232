#include "Vault/MarkdownNoteLinkResolver.h"

#include "QtPrinters.h"
#include "TempVault.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace cindral;
using namespace cindral::MarkdownNoteLinkResolver;

TEST(MarkdownNoteLinkResolver, ParsesLocalDestinations)
{
    struct Case { QString destination; std::optional<Target> expected; };
    const Case cases[] = {
        {QStringLiteral("https://x.org/a.md"), std::nullopt},
        {QStringLiteral("mailto:a@b.c"), std::nullopt},
        {QStringLiteral("C:\\notes\\a.md"), std::nullopt},
        {QStringLiteral("//host/a.md"), std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("<>"), std::nullopt},
        {QStringLiteral(" <My Note.md> "), Target{QStringLiteral("My Note.md"), std::nullopt}},
        {QStringLiteral("My%20Note.md"), Target{QStringLiteral("My Note.md"), std::nullopt}},
        {QStringLiteral("a.md?x=1#Top%20Part"), Target{QStringLiteral("a.md"), QStringLiteral("Top Part")}},
        {QStringLiteral("a.md#"), Target{QStringLiteral("a.md"), std::nullopt}},
        {QStringLiteral("a.md#b?c"), Target{QStringLiteral("a.md"), QStringLiteral("b?c")}},
        {QStringLiteral("a%zz.md#%zz"), Target{QStringLiteral("a%zz.md"), QStringLiteral("%zz")}},
        {QStringLiteral("#intro"), Target{QString(), QStringLiteral("intro")}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(parse(c.destination), c.expected) << c.destination.toStdString();
}

TEST(MarkdownNoteLinkResolver, ResolvesFromTheNoteFolderThenTheVaultRoot)
{
    TempVault base;
    const QString root = base.mkdir(QStringLiteral("V"));
    base.write(QStringLiteral("V/Projects/Plan.md"), QByteArray("p"));
    base.write(QStringLiteral("V/Plan.md"), QByteArray("root"));
    base.write(QStringLiteral("V/Only.md"), QByteArray("o"));
    base.write(QStringLiteral("V/Projects.md"), QByteArray("folder note"));
    base.mkdir(QStringLiteral("V/Deck.key"));
    base.mkdir(QStringLiteral("V/Assets"));
    base.write(QStringLiteral("Outside.md"), QByteArray("out"));
    const QString projects = root + "/Projects";

    struct Case { QString destination; std::optional<QString> from; Resolution expected; };
    const Case cases[] = {
        {QStringLiteral("Plan"), projects, Resolved{projects + "/Plan.md", std::nullopt}},
        {QStringLiteral("Only#Top"), projects, Resolved{root + "/Only.md", QStringLiteral("Top")}},
        {QStringLiteral("./Only"), projects, Missing{QStringLiteral("./Only")}},
        {QStringLiteral("/Plan"), projects, Resolved{root + "/Plan.md", std::nullopt}},
        {QStringLiteral("#intro"), projects, Missing{QStringLiteral("#intro")}},
        {QStringLiteral("?x"), projects, Missing{QStringLiteral("?x")}},
        {QStringLiteral("/"), projects, Missing{QStringLiteral("/")}},
        {QStringLiteral("///"), projects, NotLocal{}},
        {QStringLiteral("../../../outside.md"), projects, OutsideVault{QStringLiteral("../../../outside.md")}},
        {QStringLiteral("../../Outside.md"), projects, OutsideVault{QStringLiteral("../../Outside.md")}},
        {QStringLiteral("x/../../y.md"), projects, Missing{QStringLiteral("x/../../y.md")}},
        {QStringLiteral("."), std::nullopt, OutsideVault{QStringLiteral(".")}},
        {QStringLiteral("."), projects, Resolved{root + "/Projects.md", std::nullopt}},
        {QStringLiteral("Deck.key"), std::nullopt, Resolved{root + "/Deck.key", std::nullopt}},
        {QStringLiteral("Assets"), std::nullopt, Missing{QStringLiteral("Assets")}},
        {QStringLiteral("Plan.MD"), std::nullopt, Missing{QStringLiteral("Plan.MD")}},
        {QStringLiteral("https://x.org"), projects, NotLocal{}},
        // A source folder outside the vault is ignored.
        {QStringLiteral("Plan"), base.path(), Resolved{root + "/Plan.md", std::nullopt}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(resolve(c.destination, c.from, root), c.expected) << c.destination.toStdString();
}

TEST(MarkdownNoteLinkResolver, RefusesSymbolicLinksLeadingOutOfTheVault)
{
    TempVault base;
    const QString root = base.mkdir(QStringLiteral("V"));
    base.write(QStringLiteral("Secret.md"), QByteArray("s"));
    ASSERT_TRUE(QFile::link(base.filePath("Secret.md"), root + "/Linked.md"));
    ASSERT_TRUE(QFile::link(base.path(), root + "/up"));
    EXPECT_EQ(resolve(QStringLiteral("Linked.md"), std::nullopt, root), Resolution(OutsideVault{QStringLiteral("Linked.md")}));
    EXPECT_EQ(resolve(QStringLiteral("Linked"), std::nullopt, root), Resolution(Missing{QStringLiteral("Linked")}));
    EXPECT_EQ(resolve(QStringLiteral("up/Secret.md"), std::nullopt, root), Resolution(OutsideVault{QStringLiteral("up/Secret.md")}));
}
