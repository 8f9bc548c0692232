#include "App/AppDelegate.h"

#include "AppTestSupport.h"

#include <QTimeZone>
#include <QTimer>
#include <gtest/gtest.h>

using namespace std::chrono_literals;

namespace {

struct QuitOutcome {
    std::optional<bool> answer;
    int replies = 0;
};

QuitOutcome quit(AppDelegate& delegate, int waitMs = 3000)
{
    QuitOutcome outcome;
    delegate.applicationShouldTerminate([&](bool answer) {
        outcome.answer = answer;
        ++outcome.replies;
    });
    spinUntil([&] { return outcome.answer.has_value(); }, waitMs);
    // Late completions must not answer a second time.
    spinUntil([] { return false; }, 100);
    return outcome;
}

} // namespace

TEST(AppDelegate, GuardedQuitAnswersOnceAfterItsSteps)
{
    testApplication();
    AppDelegate delegate;
    delegate.tableFlushTimeout = 50ms;
    delegate.gitSyncTimeout = 200ms;

    // Nothing to wait for: yes at once.
    auto plain = quit(delegate);
    EXPECT_EQ(plain.answer, true);
    EXPECT_EQ(plain.replies, 1);

    // A flush that never calls back and a sync that never ends: the time-outs
    // carry the quit on, and the guard still has the last word.
    delegate.flushActiveEditorBeforeQuit = [](std::chrono::milliseconds, AppDelegate::Callback) {};
    AppDelegate::Callback pendingSync;
    delegate.waitForActiveGitSyncForTermination = [&](AppDelegate::Callback done) { pendingSync = done; };
    int guardCalls = 0;
    delegate.requestUnsavedMarkdownQuitGuard = [&] {
        ++guardCalls;
        return true;
    };
    auto held = quit(delegate);
    EXPECT_EQ(held.answer, false);
    EXPECT_EQ(held.replies, 1);
    EXPECT_EQ(guardCalls, 1);
    ASSERT_TRUE(pendingSync);
    pendingSync(); // the sync ends after the time-out: no second answer
    spinUntil([] { return false; }, 50);
    EXPECT_EQ(guardCalls, 1);

    // A sync that ends quickly answers without waiting for the time-out.
    delegate.gitSyncTimeout = 10s;
    delegate.flushActiveEditorBeforeQuit = [](std::chrono::milliseconds, AppDelegate::Callback then) { then(); };
    delegate.waitForActiveGitSyncForTermination = [&](AppDelegate::Callback done) {
        QTimer::singleShot(20, &delegate, done);
    };
    delegate.requestUnsavedMarkdownQuitGuard = [] { return false; };
    auto quick = quit(delegate, 2000);
    EXPECT_EQ(quick.answer, true);

    int recorded = 0;
    delegate.recordCleanShutdownForRecovery = [&] { ++recorded; };
    delegate.applicationWillTerminate();
    delegate.applicationWillTerminate();
    EXPECT_EQ(recorded, 1);
}

TEST(AppDelegate, OpensOnlyMarkdownFilesAndHoldsThemUntilTheyCanOpen)
{
    testApplication();
    AppDelegate delegate;
    QList<QList<QUrl>> opened;
    QList<QUrl> routed;
    delegate.urlSchemeHandler = [&](const QUrl& url) { routed << url; };

    delegate.openURLs({QUrl::fromLocalFile(QStringLiteral("/n/a.MD")), QUrl::fromLocalFile(QStringLiteral("/n/b.pdf")),
                       QUrl(QStringLiteral("TARVEL://today")), QUrl::fromLocalFile(QStringLiteral("/n/x/../c.mdown"))});
    EXPECT_EQ(routed, QList<QUrl>{QUrl(QStringLiteral("TARVEL://today"))});
    const QList<QUrl> expected = {QUrl::fromLocalFile(QStringLiteral("/n/a.MD")),
                                  QUrl::fromLocalFile(QStringLiteral("/n/c.mdown"))};
    EXPECT_EQ(delegate.pendingOpenMarkdownFileURLs(), expected);

    bool locked = true;
    delegate.isSecurityLockEngaged = [&] { return locked; };
    delegate.openMarkdownFilesHandler = [&](const QList<QUrl>& urls) { opened << urls; };
    delegate.replayPendingMarkdownFiles();
    EXPECT_TRUE(opened.isEmpty());
    delegate.openMarkdownFiles({QUrl::fromLocalFile(QStringLiteral("/n/d.markdown"))});
    EXPECT_TRUE(opened.isEmpty());
    locked = false;
    delegate.securityLockDidDisengage();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), expected + QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/n/d.markdown"))});
    EXPECT_TRUE(delegate.pendingOpenMarkdownFileURLs().isEmpty());

    // A second launch's arguments: switches dropped, paths made absolute.
    opened.clear();
    delegate.openLaunchArguments({QStringLiteral("--ui-testing"), QStringLiteral("notes/e.md")}, QStringLiteral("/home/u"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/u/notes/e.md"))});
    opened.clear();
    delegate.openLaunchArguments({QStringLiteral("notes:f.md")}, QStringLiteral("/home/u"));
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened.front(), QList<QUrl>{QUrl::fromLocalFile(QStringLiteral("/home/u/notes:f.md"))});
}

TEST(AppDelegate, HotKeysAndNotificationResponses)
{
    testApplication();
    AppDelegate delegate;
    QDateTime clock = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    delegate.now = [&] { return clock; };
    int voice = 0, ask = 0;
    delegate.voiceHotKeyHandler = [&] { ++voice; };
    delegate.askTarvelHotKeyHandler = [&] { ++ask; };

    delegate.triggerVoiceHotKey();
    clock = clock.addMSecs(750);
    delegate.triggerVoiceHotKey();
    clock = clock.addMSecs(1);
    delegate.handleGlobalShortcut(QStringLiteral("voiceCapture"));
    EXPECT_EQ(voice, 2);

    delegate.handleGlobalShortcut(QStringLiteral("askTarvel"));
    delegate.handleGlobalShortcut(QStringLiteral("nonsense"));
    delegate.isSecurityLockEngaged = [] { return true; };
    delegate.handleGlobalShortcut(QStringLiteral("askTarvel"));
    EXPECT_EQ(ask, 1);

    AppDelegate::ResponseMap first{{QStringLiteral("actionIdentifier"), QStringLiteral("TARVEL_TASK_DONE")}};
    AppDelegate::ResponseMap second{{QStringLiteral("actionIdentifier"), QStringLiteral("TARVEL_TASK_SNOOZE_15")}};
    delegate.deliverNotificationResponse(first);
    delegate.deliverNotificationResponse(second);
    QList<AppDelegate::ResponseMap> delivered;
    delegate.installNotificationHandler([&](const AppDelegate::ResponseMap& map) { delivered << map; });
    EXPECT_EQ(delivered, QList<AppDelegate::ResponseMap>{second});
    EXPECT_FALSE(delegate.pendingNotificationUserInfo());
}
