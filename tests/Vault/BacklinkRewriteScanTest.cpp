#include "Vault/BacklinkRewriteScan.h"

#include "QtPrinters.h"
#include "TempVault.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace cindral;
using Scan = BacklinkRewriteScan;

namespace {

struct Fixture {
    TempVault base;
    QString root = base.mkdir(QStringLiteral("V"));
    QStringList reads;

    QString write(const QString& relative, const QByteArray& text) { return base.write("V/" + relative, text); }
    QString path(const QString& relative) const { return root + "/" + relative; }

    Scan::Request request(const QString& oldName, const QString& newName, const QString& excluding)
    {
        Scan::Request r;
        r.oldBaseName = oldName;
        r.newBaseName = newName;
        r.vaultRoot = root;
        r.excluding = path(excluding);
        r.read = [this](const QString& p) -> std::optional<QString> {
            reads.append(p);
            QFile f(p);
            if (!f.open(QIODevice::ReadOnly))
                return std::nullopt;
            return QString::fromUtf8(f.readAll());
        };
        return r;
    }
};

QStringList ids(const Scan& scan)
{
    QStringList list;
    for (const FileEdit& edit : scan.plan.files)
        list.append(edit.id);
    return list;
}

} // namespace

TEST(BacklinkRewriteScan, PlansLinkEditsForEveryLinkingNote)
{
    Fixture f;
    f.write("Old.md", "see [[Old]] myself\n");
    f.write("b/Plan.md", "x\n[[Old|alias]]\ny\n");
    f.write("a/Plan.md", "[[folder/old#H]]\n");
    f.write("Daily.MD", "![[Old]]\n");
    f.write("Other.md", "[[Elsewhere]]\n");
    f.write("Same.md", "[[Old\n]]\n");
    f.write("Daily.markdown", "[[Old]]\n");
    f.write(".hidden.md", "[[Old]]\n");
    f.write(".obsidian/x.md", "[[Old]]\n");

    const Scan scan = Scan::scan(f.request("Old", "New", "Old.md"));
    EXPECT_EQ(scan.plan.title, QStringLiteral("Update links to \u201CNew\u201D"));
    EXPECT_EQ(ids(scan), QStringList({f.path("Daily.MD"), f.path("a/Plan.md"), f.path("b/Plan.md")}));
    ASSERT_EQ(scan.plan.files.size(), 3);
    EXPECT_EQ(scan.plan.files[0].title, QStringLiteral("Daily"));
    EXPECT_EQ(scan.plan.files[1].originalText, QStringLiteral("[[folder/old#H]]\n"));
    EXPECT_EQ(scan.plan.files[1].applying({scan.plan.files[1].hunks[0].id}), QStringLiteral("[[folder/New#H]]\n"));
    EXPECT_TRUE(scan.isComplete());
    EXPECT_FALSE(scan.stoppedEarly);
    EXPECT_FALSE(f.reads.contains(f.path("Old.md")));
    EXPECT_FALSE(f.reads.contains(f.path("Daily.markdown")));
}

TEST(BacklinkRewriteScan, CaseOnlyRenamesListNothingUnlessCanvasesAreAsked)
{
    Fixture f;
    f.write("Note.md", "[[note]]\n");
    f.write("Other.md", "[[note]]\n");
    f.write("board.Canvas", "{}");
    f.write("sub/.Plan.md.icloud", "plist");
    f.write("sub/.Both.md.icloud", "plist");
    f.write("sub/Both.md", "here");
    f.write(".Note.md.icloud", "plist");

    const Scan quiet = Scan::scan(f.request("note", "Note", "Note.md"));
    EXPECT_TRUE(quiet.plan.files.isEmpty());
    EXPECT_TRUE(quiet.isComplete());
    EXPECT_TRUE(quiet.canvasURLs.isEmpty());
    EXPECT_TRUE(f.reads.isEmpty());

    Scan::Request withCanvases = f.request("note", "Note", "Note.md");
    withCanvases.collectsCanvases = true;
    const Scan canvases = Scan::scan(withCanvases);
    EXPECT_EQ(canvases.canvasURLs, QStringList{f.path("board.Canvas")});
    EXPECT_EQ(canvases.unavailable, QStringList{f.path("sub/Plan.md")});
    EXPECT_FALSE(canvases.isComplete());
    EXPECT_TRUE(f.reads.isEmpty());
}

TEST(BacklinkRewriteScan, NotesLinkedFromOutsideTheVaultAreNeitherReadNorEdited)
{
    Fixture f;
    f.base.write(QStringLiteral("Outside/Victim.md"), QByteArray("[[Old]]\n"));
    f.base.write(QStringLiteral("Outside/board.canvas"), QByteArray("{}"));
    f.write("Old.md", "old");
    f.write("Inside.md", "[[Old]]\n");
    ASSERT_TRUE(QFile::link(f.base.filePath("Outside/Victim.md"), f.path("Victim.md")));
    ASSERT_TRUE(QFile::link(f.base.filePath("Outside/board.canvas"), f.path("board.canvas")));
    ASSERT_TRUE(QFile::link(f.base.filePath("Outside"), f.path("OutLink")));

    Scan::Request request = f.request("Old", "New", "Old.md");
    request.collectsCanvases = true;
    const Scan scan = Scan::scan(request);
    EXPECT_EQ(ids(scan), QStringList{f.path("Inside.md")});
    EXPECT_EQ(scan.unreadable, QStringList({f.path("Victim.md"), f.path("board.canvas")}));
    EXPECT_TRUE(scan.canvasURLs.isEmpty());
    EXPECT_FALSE(f.reads.contains(f.path("Victim.md")));
    EXPECT_FALSE(scan.isComplete());
}

TEST(BacklinkRewriteScan, ReportsUnreadableAndDatalessNotesAndStopsWhenAsked)
{
    Fixture f;
    f.write("Old.md", "old");
    f.write("a.md", "[[Old]]");
    f.write("b.md", "[[Old]]");
    f.write("c.md", "[[Old]]");
    Scan::Request request = f.request("Old", "New", "Old.md");
    request.isDataless = [&](const QString& p) { return p == f.path("b.md"); };
    const auto plainRead = request.read;
    request.read = [&](const QString& p) -> std::optional<QString> {
        return p == f.path("c.md") ? std::nullopt : plainRead(p);
    };
    const Scan scan = Scan::scan(request);
    EXPECT_EQ(ids(scan), QStringList{f.path("a.md")});
    EXPECT_EQ(scan.unavailable, QStringList{f.path("b.md")});
    EXPECT_EQ(scan.unreadable, QStringList{f.path("c.md")});

    Scan::Request stopAtOnce = f.request("Old", "New", "Old.md");
    stopAtOnce.shouldStop = [](qsizetype, qsizetype) { return true; };
    const Scan stopped = Scan::scan(stopAtOnce);
    EXPECT_TRUE(stopped.stoppedEarly);
    EXPECT_TRUE(stopped.isComplete());
    EXPECT_TRUE(stopped.plan.files.isEmpty());

    const qsizetype readsBefore = f.reads.size();
    Scan::Request bounded = f.request("Old", "New", "Old.md");
    qsizetype lastRead = 0;
    bounded.shouldStop = [&](qsizetype, qsizetype read) { lastRead = read; return read >= 2; };
    const Scan partial = Scan::scan(bounded);
    EXPECT_TRUE(partial.stoppedEarly);
    EXPECT_EQ(lastRead, 2);
    EXPECT_EQ(f.reads.size() - readsBefore, 2);
}

TEST(BacklinkRewriteScan, ManuscriptMovesFollowChapterListsAndReadEachFileOnce)
{
    Fixture f;
    f.write("Book.md", "---\ntarvel_manuscript: true\n---\nchapter: Drafts/One.md\n");
    f.write("Broken.md", "---\ntarvel_manuscript: broken\n---\n[[One]]\n");
    f.write("Drafts/One.md", "[[One]] self\n");
    f.write("Links.md", "[[One]]\n");
    ASSERT_TRUE(QFile::link(f.path("Links.md"), f.path("Alias.md")));

    Scan::Request request = f.request("One", "One", "Drafts/One.md");
    request.manuscriptMove = Scan::PathMove{QStringLiteral("Drafts/One.md"), QStringLiteral("Final/One.md")};
    request.rewriteChapterPath = [](const QString& text, const Scan::PathMove& move)
        -> std::expected<std::optional<QString>, QString> {
        if (text.contains(QLatin1String("broken")))
            return std::unexpected(QStringLiteral("invalid plan"));
        if (!text.contains(move.from))
            return std::optional<QString>();
        return std::optional<QString>(QString(text).replace(move.from, move.to));
    };
    const Scan scan = Scan::scan(request);
    EXPECT_TRUE(scan.plan.files.isEmpty());
    ASSERT_EQ(scan.manuscriptEdits.size(), 1);
    EXPECT_EQ(scan.manuscriptEdits[0].url, f.path("Book.md"));
    EXPECT_TRUE(scan.manuscriptEdits[0].updated.contains(QLatin1String("Final/One.md")));
    EXPECT_EQ(scan.invalidManuscripts, QStringList{f.path("Broken.md")});
    EXPECT_FALSE(scan.isComplete());
    EXPECT_EQ(f.reads.count(f.path("Links.md")) + f.reads.count(f.path("Alias.md")), 1);
    EXPECT_EQ(f.reads.count(f.path("Drafts/One.md")), 1);
}
