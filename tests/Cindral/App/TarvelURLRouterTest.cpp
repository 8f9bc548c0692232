#include "App/TarvelURLRouter.h"

#include "TempVault.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Records what the router asked for, as one line per call.
class RecordingHost : public TarvelURLRouterHost {
public:
    QStringList calls;
    bool locked = false;
    std::optional<QString> vault;

    void showMainWindow() override { calls << QStringLiteral("show"); }
    void activateApplication() override {}
    bool isSecurityLockEngaged() const override { return locked; }
    void setValidationStatus(const QString& message) override { calls << QStringLiteral("status:") + message; }
    void setMenuSearchQuery(const QString& query) override { calls << QStringLiteral("query:") + query; }
    void showSearchPanel() override { calls << QStringLiteral("search-panel"); }
    std::optional<QString> wikiLinkVaultFolder() const override { return vault; }
    void openWikiLink(const QString& target) override { calls << QStringLiteral("wiki:") + target; }
    std::optional<QString> selectedVaultFolder() const override { return vault; }
    void openManuscript(const std::optional<QString>& note) override
    {
        calls << QStringLiteral("manuscript:") + note.value_or(QStringLiteral("<workspace>"));
    }
    void createCanvas() override { calls << QStringLiteral("new-canvas"); }
    void openCanvas(const QString& file) override { calls << QStringLiteral("canvas:") + file; }
    void createNoteFromLink(const QString& title, const QString& content) override
    {
        calls << QStringLiteral("new:") + title + QLatin1Char('/') + content;
    }
    void setAnalyzedStatus(const QString& message) override { calls << QStringLiteral("done:") + message; }
    TaskEditOutcome completeTask(const QString& file, const QString& text, qint64 line) override
    {
        calls << QStringLiteral("task:%1|%2|%3").arg(file, text).arg(line);
        return taskOutcome;
    }
    TaskEditOutcome taskOutcome = TaskEditOutcome::updated;
};

const QString kOpenNeedsNote = QStringLiteral("status:tarvel://open needs a ?note= parameter.");
const QString kNotInVault = QStringLiteral("status:That note path is not inside the active vault.");
const QString kBadCanvas = QStringLiteral("status:That canvas path is not a visible board in the active vault.");

QString unknown(const QString& word)
{
    return QStringLiteral("status:Unknown tarvel:// action \u201C") + word
        + QStringLiteral("\u201D. Known: daily, today, capture, ask, search, open, manuscript, canvas, new, task.");
}

class URLRouterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        AppActionDispatch::shared().reset();
        vault.write(QStringLiteral("Plan.md"), QStringLiteral("# Plan"));
        vault.write(QStringLiteral("Boards/Map.canvas"), QStringLiteral("{}"));
        vault.write(QStringLiteral(".hidden/Secret.canvas"), QStringLiteral("{}"));
        host.vault = vault.path();
    }
    void TearDown() override { AppActionDispatch::shared().reset(); }

    QStringList route(const QString& url)
    {
        host.calls.clear();
        TarvelURLRouter::route(QUrl(url), host);
        return host.calls;
    }

    TempVault vault;
    RecordingHost host;
};

} // namespace

TEST_F(URLRouterTest, RoutesGoodAndMalformedURLs)
{
    const QString show = QStringLiteral("show");
    struct Case {
        const char* url;
        QStringList calls;
    };
    const Case cases[] = {
        {"https://example.com/open?note=a", {}},
        {"tarvelx://open?note=a", {}},
        {"file:///tmp/a.md", {}},
        {"TARVEL://OPEN?note=Plan", {show, QStringLiteral("wiki:Plan")}},
        {"tarvel:open?note=Plan", {show, QStringLiteral("wiki:Plan")}},
        {"tarvel://open?note=%20Plan%20", {show, QStringLiteral("wiki:Plan")}},
        {"tarvel://open?note=a+b", {show, QStringLiteral("wiki:a+b")}},
        {"tarvel://open?note=Plan%23Goals%7CAlias", {show, QStringLiteral("wiki:Plan#Goals|Alias")}},
        {"tarvel://open?note=&file=Plan", {show, kOpenNeedsNote}},
        {"tarvel://open?note&file=Plan", {show, QStringLiteral("wiki:Plan")}},
        {"tarvel://open?Note=Plan", {show, kOpenNeedsNote}},
        {"tarvel://open", {show, kOpenNeedsNote}},
        {"tarvel://open?note=../../etc/passwd", {show, kNotInVault}},
        {"tarvel://open?note=%2Fetc%2Fpasswd", {show, kNotInVault}},
        {"tarvel://open?note=..%5C..%5Csecret", {show, kNotInVault}},
        {"tarvel://search?q=hello", {show, QStringLiteral("query:hello"), QStringLiteral("search-panel")}},
        {"tarvel://search", {show, QStringLiteral("search-panel")}},
        {"tarvel://search?q=%20", {show, QStringLiteral("search-panel")}},
        {"tarvel://new", {show, QStringLiteral("new:/")}},
        {"tarvel://new?title=Idea&content=Body", {show, QStringLiteral("new:Idea/Body")}},
        {"tarvel:task/complete", {show, unknown(QStringLiteral("task/complete"))}},
        {"tarvel://", {show, unknown(QString())}},
        {"tarvel://frobnicate", {show, unknown(QStringLiteral("frobnicate"))}},
        {"tarvel://manuscript", {show, QStringLiteral("manuscript:<workspace>")}},
        {"tarvel://manuscript?note=", {show, QStringLiteral("manuscript:<workspace>")}},
        {"tarvel://manuscript?note=../outside.md", {show, kNotInVault}},
        {"tarvel://manuscript?file=%2Fetc%2Fpasswd", {show, kNotInVault}},
        {"tarvel://canvas", {show, QStringLiteral("new-canvas")}},
        {"tarvel://canvas?file=../Map.canvas", {show, kBadCanvas}},
        {"tarvel://canvas?file=%2FBoards%2FMap.canvas", {show, kBadCanvas}},
        {"tarvel://canvas?file=.hidden/Secret.canvas", {show, kBadCanvas}},
        {"tarvel://canvas?file=Plan.md", {show, kBadCanvas}},
        {"tarvel://canvas?file=Boards/Missing.canvas", {show, kBadCanvas}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(route(QString::fromUtf8(c.url)), c.calls) << c.url;

    const QString canonicalVault = QDir(vault.path()).canonicalPath();
    const QString map = canonicalVault + QStringLiteral("/Boards/Map.canvas");
    EXPECT_EQ(route(QStringLiteral("tarvel://canvas?file=Boards/Map.canvas")), (QStringList{show, "canvas:" + map}));
    EXPECT_EQ(route(QStringLiteral("tarvel://canvas?file=Boards%5CMap.canvas")), (QStringList{show, "canvas:" + map}));
    EXPECT_EQ(route(QStringLiteral("tarvel://manuscript?note=Plan.md")),
              (QStringList{show, "manuscript:" + canonicalVault + "/Plan.md"}));
}

TEST_F(URLRouterTest, RefusesWithoutAVaultAndWhileLocked)
{
    host.vault.reset();
    EXPECT_EQ(route(QStringLiteral("tarvel://canvas")),
              (QStringList{QStringLiteral("show"), QStringLiteral("status:Open a vault before opening a canvas.")}));
    EXPECT_EQ(route(QStringLiteral("tarvel://manuscript?note=Plan.md")),
              (QStringList{QStringLiteral("show"), QStringLiteral("status:Open a vault before opening a manuscript.")}));

    host.locked = true;
    EXPECT_EQ(route(QStringLiteral("tarvel://capture")), QStringList{QStringLiteral("show")});
    EXPECT_EQ(route(QStringLiteral("tarvel://open?note=Plan")), QStringList{QStringLiteral("show")});
    EXPECT_FALSE(AppActionDispatch::shared().pendingRequest());
}

TEST_F(URLRouterTest, AppActionsWaitForThePerformer)
{
    route(QStringLiteral("tarvel://capture?ignored=1"));
    route(QStringLiteral("tarvel://ask"));
    EXPECT_EQ(AppActionDispatch::shared().pendingRequest(), AppActionRequest::askTarvel);

    QList<AppActionRequest> performed;
    AppActionDispatch::shared().installPerformer([&](AppActionRequest r) { performed << r; });
    route(QStringLiteral("tarvel://daily"));
    route(QStringLiteral("tarvel://today"));
    EXPECT_EQ(performed, (QList<AppActionRequest>{AppActionRequest::askTarvel, AppActionRequest::openDailyNote,
                                                   AppActionRequest::openToday}));
    EXPECT_FALSE(AppActionDispatch::shared().pendingRequest());
}

// A vault folder reached through a link still finds its canvases, while a link
// inside the vault that leads out of it is refused.
TEST_F(URLRouterTest, CanvasPathsResolveLinksOnBothSides)
{
    QTemporaryDir links;
    const QString linkedVault = links.filePath(QStringLiteral("vault-link"));
    ASSERT_TRUE(QFile::link(vault.path(), linkedVault));
    host.vault = linkedVault;
    const QStringList opened = route(QStringLiteral("tarvel://canvas?file=Boards/Map.canvas"));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened.at(1), QStringLiteral("canvas:") + QDir(vault.path()).canonicalPath() + "/Boards/Map.canvas");

    QTemporaryDir outside;
    QFile board(outside.filePath(QStringLiteral("Out.canvas")));
    ASSERT_TRUE(board.open(QIODevice::WriteOnly));
    board.close();
    ASSERT_TRUE(QFile::link(outside.path(), vault.path() + QStringLiteral("/Escape")));
    host.vault = vault.path();
    EXPECT_EQ(route(QStringLiteral("tarvel://canvas?file=Escape/Out.canvas")), (QStringList{"show", kBadCanvas}));
    EXPECT_EQ(route(QStringLiteral("tarvel://open?note=Escape/Out")), (QStringList{"show", kNotInVault}));
}

TEST_F(URLRouterTest, UnknownActionWordIsCleanedForTheStatusLine)
{
    const QStringList calls = route(QStringLiteral("tarvel:evil%0A%1B%5B31m%E2%80%AEword"));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls.at(1), unknown(QStringLiteral("evil[31mword")));

    const QString longWord(500, QLatin1Char('x'));
    const QStringList longCalls = route(QStringLiteral("tarvel:") + longWord);
    ASSERT_EQ(longCalls.size(), 2);
    EXPECT_EQ(longCalls.at(1), unknown(QString(64, QLatin1Char('x')) + QChar(0x2026)));
}

TEST_F(URLRouterTest, WidgetTaskCompletionChecksItsRequest)
{
    const QString usage = QStringLiteral("status:tarvel://task/complete needs note=, line= (1-based) and text=.");
    const QString notMarkdown =
        QStringLiteral("status:That task's note isn't a Markdown file in the open vault. Nothing was changed.");
    struct Case {
        const char* url;
        QString last;
    };
    const Case cases[] = {
        {"tarvel://task/complete?note=Plan.md&line=3&text=Call%20Ana", "done:Completed \u201CCall Ana\u201D in Plan."},
        {"tarvel://task/complete?note=Plan.md&line=%203%20&text=Call", "done:Completed \u201CCall\u201D in Plan."},
        {"tarvel://task/complete?note=Plan.md&line=0&text=Call", usage},
        {"tarvel://task/complete?note=Plan.md&line=-2&text=Call", usage},
        {"tarvel://task/complete?note=Plan.md&line=2.5&text=Call", usage},
        {"tarvel://task/complete?note=Plan.md&line=x&text=Call", usage},
        {"tarvel://task/complete?note=Plan.md&line=3&text=%20", usage},
        {"tarvel://task/complete?line=3&text=Call", usage},
        {"tarvel://task/done?note=Plan.md&line=3&text=Call", usage},
        {"tarvel://task?note=Plan.md&line=3&text=Call", usage},
        {"tarvel://task/complete?note=%2Fetc%2Fpasswd.md&line=3&text=Call", notMarkdown},
        {"tarvel://task/complete?note=..%2Fout.md&line=3&text=Call", notMarkdown},
        {"tarvel://task/complete?note=Boards%2FMap.canvas&line=3&text=Call", notMarkdown},
    };
    for (const Case& c : cases)
        EXPECT_EQ(route(QString::fromUtf8(c.url)).back(), c.last) << c.url;

    const QStringList calls = route(QStringLiteral("tarvel://task/complete?note=Plan.MD&line=3&text=Call"));
    EXPECT_EQ(calls.at(1), QStringLiteral("task:%1|Call|2").arg(vault.path() + QStringLiteral("/Plan.MD")));
    host.taskOutcome = TaskEditOutcome::unchanged;
    EXPECT_EQ(route(QStringLiteral("tarvel://task/complete?note=Plan.md&line=3&text=Call")).back(),
              QStringLiteral("done:\u201CCall\u201D was already done."));
    host.taskOutcome = TaskEditOutcome::refused;
    EXPECT_EQ(route(QStringLiteral("tarvel://task/complete?note=Plan.md&line=3&text=Call")).size(), 2);

    host.vault.reset();
    EXPECT_EQ(route(QStringLiteral("tarvel://task/complete?note=Plan.md&line=3&text=Call")).back(), notMarkdown);
}
