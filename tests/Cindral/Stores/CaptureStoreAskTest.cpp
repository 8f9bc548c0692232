#include "SignalCounter.h"
#include "StoreTestSupport.h"

#include <gtest/gtest.h>

namespace {

AskTarvelAnswer answer(const QString& question)
{
    AskTarvelAnswer a;
    a.question = question;
    a.answer = QStringLiteral("Answer to ") + question;
    a.generatedAt = QDateTime::fromSecsSinceEpoch(1'700'000'000, Qt::UTC);
    return a;
}

QStringList questions(const QList<AskTarvelAnswer>& answers)
{
    QStringList list;
    for (const AskTarvelAnswer& a : answers)
        list.append(a.question);
    return list;
}

// Puts `onScreen` on screen with `history` behind it through real requests.
void show(CaptureStore& store, const QStringList& history, const std::optional<QString>& onScreen)
{
    // Each finished request pushes the previous answer to the front, so the
    // oldest goes first.
    for (auto it = history.crbegin(); it != history.crend(); ++it) {
        const QUuid token = store.beginAskTarvelRequest(AskTarvelScope::vault, false, std::nullopt);
        store.finishAskTarvelRequest(token, answer(*it));
    }
    const QUuid token = store.beginAskTarvelRequest(AskTarvelScope::vault, false, std::nullopt);
    store.finishAskTarvelRequest(token, onScreen ? std::optional(answer(*onScreen)) : std::nullopt);
}

} // namespace

TEST(CaptureStoreAsk, RestoringAPreviousAnswerSwapsItWithTheAnswerOnScreen)
{
    struct Case {
        const char* name;
        std::optional<QString> onScreen;
        QStringList history; // as left by the requests, newest first
        QString restored;
        QStringList expectedHistory;
    };
    const QList<Case> cases{
        {"duplicates of the restored answer all go", QStringLiteral("A"),
         {QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("B")}, QStringLiteral("B"), {QStringLiteral("A"), QStringLiteral("C")}},
        {"a full history keeps all eight", QStringLiteral("A"),
         {"1", "2", "3", "4", "5", "6", "7", "8"}, QStringLiteral("5"), {"A", "1", "2", "3", "4", "6", "7", "8"}},
        {"nothing on screen inserts nothing", std::nullopt, {QStringLiteral("B"), QStringLiteral("C")},
         QStringLiteral("C"), {QStringLiteral("B")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StoreHarness harness;
        const auto store = harness.launch();
        show(*store, c.history, c.onScreen);
        // The last request left its predecessor in the history when nothing came back.
        ASSERT_EQ(store->ask().askTarvelAnswer.has_value(), c.onScreen.has_value());

        store->restoreAskTarvelAnswer(answer(c.restored));

        EXPECT_EQ(store->ask().askTarvelAnswer, answer(c.restored));
        EXPECT_EQ(questions(store->ask().askTarvelAnswerHistory), c.expectedHistory);
    }
}

TEST(CaptureStoreAsk, RestoringTheAnswerOnScreenChangesNothing)
{
    StoreHarness harness;
    const auto store = harness.launch();
    show(*store, {QStringLiteral("B")}, QStringLiteral("A"));
    SignalCounter spy(store.get(), &CaptureStore::askChanged);

    store->restoreAskTarvelAnswer(answer(QStringLiteral("A")));

    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(questions(store->ask().askTarvelAnswerHistory), QStringList{QStringLiteral("B")});
}

TEST(CaptureStoreAsk, ANewRequestKeepsAtMostEightAnswersNewestFirstAndDropsLateResults)
{
    StoreHarness harness;
    const auto store = harness.launch();
    show(*store, {"2", "3", "4", "5", "6", "7", "8", "9"}, QStringLiteral("1"));
    int cancelled = 0;
    const QUuid first = store->beginAskTarvelRequest(AskTarvelScope::web, true, std::nullopt, [&] { ++cancelled; });

    EXPECT_FALSE(store->ask().askTarvelAnswer.has_value());
    EXPECT_EQ(questions(store->ask().askTarvelAnswerHistory), (QStringList{"1", "2", "3", "4", "5", "6", "7", "8"}));
    EXPECT_TRUE(store->ask().isAskingTarvel);
    EXPECT_TRUE(store->ask().askTarvelAnswerWebRequested);
    EXPECT_TRUE(store->ask().askTarvelAnswerWebSearchEnabled);
    EXPECT_EQ(store->ask().askTarvelAnswerScope, AskTarvelScope::web);

    store->cancelAskTarvelRequest();
    EXPECT_EQ(cancelled, 1);
    EXPECT_FALSE(store->ask().isAskingTarvel);
    EXPECT_FALSE(store->publishAskTarvelStreamingText(first, QStringLiteral("late")));
    EXPECT_FALSE(store->finishAskTarvelRequest(first, answer(QStringLiteral("late"))));
    EXPECT_TRUE(store->ask().askTarvelStreamingText.isEmpty());
    EXPECT_FALSE(store->ask().askTarvelAnswer.has_value());

    // A replaced request is stopped too.
    store->beginAskTarvelRequest(AskTarvelScope::vault, false, std::nullopt, [&] { ++cancelled; });
    const QUuid third = store->beginAskTarvelRequest(AskTarvelScope::vault, false, std::nullopt);
    EXPECT_EQ(cancelled, 2);
    EXPECT_TRUE(store->publishAskTarvelStreamingText(third, QStringLiteral("partial")));
    EXPECT_TRUE(store->finishAskTarvelRequest(third, answer(QStringLiteral("done"))));
    EXPECT_EQ(store->ask().askTarvelAnswer, answer(QStringLiteral("done")));
    EXPECT_TRUE(store->ask().askTarvelStreamingText.isEmpty());
}

TEST(CaptureStoreAsk, LinkedNotesShowOnlyWhileTheRequestsNoteIsSelected)
{
    StoreHarness harness;
    const auto store = harness.launch();
    const QList<AskTarvelLinkedContextNote> linked{{QStringLiteral("Beta"), QUrl::fromLocalFile("/v/Beta.md")}};
    const QUuid token =
        store->beginAskTarvelRequest(AskTarvelScope::currentNote, false, QUrl::fromLocalFile("/v/./notes/X.md"));
    store->publishAskTarvelLinkedContextNotes(token, linked);

    EXPECT_TRUE(store->askTarvelLinkedContextNotesForSelectedNote().isEmpty()) << "no note selected";

    VaultFileNode x;
    x.url = QStringLiteral("/v/notes/X.md");
    VaultFileNode y;
    y.url = QStringLiteral("/v/notes/Y.md");
    store->setSelectedMarkdownFile(x);
    EXPECT_EQ(store->askTarvelLinkedContextNotesForSelectedNote(), linked);
    store->setSelectedMarkdownFile(y);
    EXPECT_TRUE(store->askTarvelLinkedContextNotesForSelectedNote().isEmpty());
    EXPECT_EQ(store->ask().askTarvelLinkedContextNotes, linked);
    store->setSelectedMarkdownFile(x);
    EXPECT_EQ(store->askTarvelLinkedContextNotesForSelectedNote(), linked);
}

TEST(CaptureStoreAsk, HidingTheAskPanelResetsTheIntentAndDropsTheProposal)
{
    StoreHarness harness;
    const auto store = harness.launch();
    store->setAskTarvelPresented(true);
    store->setAskTarvelIntentMode(AskTarvelIntentMode::compare);
    store->setPendingAskTarvelChangeProposal(QStringLiteral("new text"));
    const int tick = store->panels().editorRightDockDismissTick;

    store->setAssistantPanelPresented(true);

    EXPECT_FALSE(store->panels().isAskTarvelPresented);
    EXPECT_EQ(store->ask().askTarvelIntentMode, AskTarvelIntentMode::automatic);
    EXPECT_FALSE(store->ask().pendingAskTarvelChangeProposal.has_value());
    EXPECT_EQ(store->panels().editorRightDockDismissTick, tick + 1);

    // Also when the Ask panel was hidden already.
    store->setAssistantPanelPresented(false);
    store->setAskTarvelIntentMode(AskTarvelIntentMode::find);
    store->setAssistantPanelPresented(true);
    EXPECT_EQ(store->ask().askTarvelIntentMode, AskTarvelIntentMode::automatic);
}
