#include "Vault/MarkdownFileRelocation.h"

#include "QtPrinters.h"
#include "TempVault.h"

#include <gtest/gtest.h>

using namespace cindral;
using Relocation = MarkdownFileRelocation;

namespace {

struct Vault {
    TempVault v;
    Vault()
    {
        v.write(QStringLiteral("A/Note.md"), QByteArray("n"));
        v.write(QStringLiteral("A/pic.png"), QByteArray("p"));
        v.write(QStringLiteral("A/img one.png"), QByteArray("p"));
        v.write(QStringLiteral("A/a(1).png"), QByteArray("p"));
        v.write(QStringLiteral("Tarvel Attachments/only.png"), QByteArray("p"));
        v.write(QStringLiteral("Root.md"), QByteArray("r"));
        v.mkdir(QStringLiteral("B"));
    }
    Relocation relocation(bool sourceMoves = true) const
    {
        return Relocation(v.filePath("A/Note.md"), v.filePath("B/Note.md"), v.path(), sourceMoves);
    }
};

} // namespace

TEST(MarkdownFileRelocation, RewritesDestinationsFromTheNewFolder)
{
    Vault vault;
    struct Case { const char* before; const char* after; };
    const Case cases[] = {
        {"![x](pic.png)", "![x](../A/pic.png)"},
        {"[x](img%20one.png)", "[x](../A/img%20one.png)"},
        {"[x](a\\(1\\).png)", "[x](../A/a%281%29.png)"},
        {"[x](pic.png#page=2) [y](doc.md?x)", "[x](../A/pic.png#page=2) [y](../A/doc.md?x)"},
        {"[self](Note.md#Intro)", "[self](Note.md#Intro)"},
        {"![[pic.png|300]] ![[pic.png]]", "![[../A/pic.png|300]] ![[../A/pic.png]]"},
        {"[r](../Root.md)", "[r](../Root.md)"},
        {"[r](Root.md)", "[r](../Root.md)"},
        {"![o](only.png)", "![o](../Tarvel%20Attachments/only.png)"},
        {"[w](https://x.org/a.png) [m](mailto:a@b) [h](#top) [abs](/etc/x) [out](../../x.md)",
         "[w](https://x.org/a.png) [m](mailto:a@b) [h](#top) [abs](/etc/x) [out](../../x.md)"},
        {"[[Note]] [[pic]]", "[[Note]] [[pic]]"},
        {"[ref]: pic.png \"t\"", "[ref]: ../A/pic.png \"t\""},
        {"`[x](pic.png)`", "`[x](pic.png)`"},
    };
    for (const Case& c : cases) {
        Relocation r = vault.relocation();
        EXPECT_EQ(r.rewrite(QString::fromUtf8(c.before)).text, QString::fromUtf8(c.after)) << c.before;
    }
    // Moving back produces the original destination again.
    Relocation back(vault.v.filePath("B/Note.md"), vault.v.filePath("A/Note.md"), vault.v.path(), true);
    EXPECT_EQ(back.rewrite(QStringLiteral("![x](../A/pic.png)")).text, QStringLiteral("![x](pic.png)"));
    // A note that stays behind is still reached by its links to itself.
    Relocation copy = vault.relocation(false);
    EXPECT_EQ(copy.rewrite(QStringLiteral("[self](Note.md#Intro)")).text, QStringLiteral("[self](../A/Note.md#Intro)"));
}

TEST(MarkdownFileRelocation, LeavesFrontmatterLockedNotesAndSameFolderMovesAlone)
{
    Vault vault;
    Relocation r = vault.relocation();
    const QString text = QStringLiteral("---\nimage: pic.png\nlink: \"[x](pic.png)\"\n---\n![x](pic.png)\n");
    const auto result = r.rewrite(text);
    EXPECT_EQ(result.text, QStringLiteral("---\nimage: pic.png\nlink: \"[x](pic.png)\"\n---\n![x](../A/pic.png)\n"));
    ASSERT_EQ(result.replacements.size(), 1);
    EXPECT_EQ(result.replacements[0].range, (TextRange{text.indexOf(QLatin1String("pic.png)\n")), 7}));
    EXPECT_EQ(r.rewrite(text), result);

    const QString locked = QStringLiteral("---\ntarvel_encrypted: v1\n---\n![x](pic.png)\n");
    EXPECT_EQ(r.rewrite(locked), (Relocation::Result{locked, {}}));
    Relocation rename(vault.v.filePath("A/Note.md"), vault.v.filePath("A/Renamed.md"), vault.v.path(), true);
    EXPECT_EQ(rename.rewrite(QStringLiteral("![x](pic.png)")).replacements.size(), 0);
}

TEST(MarkdownFileRelocation, MapsRangesAcrossReplacements)
{
    // "ab[x](pic.png)cd" -> "ab[x](../A/pic.png)cd": the destination at 6..13 grows by 5.
    const Relocation::Result result{QStringLiteral("ab[x](../A/pic.png)cd"),
                                    {{TextRange{6, 7}, QStringLiteral("../A/pic.png")}}};
    EXPECT_EQ(result.mapping({1, 1}), (TextRange{1, 1}));
    EXPECT_EQ(result.mapping({8, 0}), (TextRange{8, 0}));
    EXPECT_EQ(result.mapping({14, 2}), (TextRange{19, 2}));
    EXPECT_EQ(result.mapping({0, 16}), (TextRange{0, 21}));
    EXPECT_EQ(result.mapping({100, 5}), (TextRange{21, 0}));

    // A destination that got shorter never gives a negative length.
    const Relocation::Result shorter{QStringLiteral("[x](a)z"), {{TextRange{4, 10}, QStringLiteral("a")}}};
    EXPECT_EQ(shorter.mapping({12, 3}), (TextRange{5, 1}));
    EXPECT_EQ(shorter.mapping({5, 8}), (TextRange{5, 0}));
}
