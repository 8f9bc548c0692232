#include "Editor/EditorNavigationHistory.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

EditorNavigationLocation at(const QString& id, int64_t selection = 0)
{
    EditorNavigationLocation l;
    l.documentID = id;
    l.filePath = u"/vault/"_qs + id + u".md"_qs;
    l.title = id;
    l.selectionLocation = selection;
    return l;
}

QStringList ids(const QList<EditorNavigationLocation>& list)
{
    QStringList out;
    for (const auto& l : list)
        out << l.documentID;
    return out;
}

} // namespace

TEST(EditorNavigationHistoryTest, CapacityIsAtLeastOneAndTrimsTheOldest)
{
    EXPECT_EQ(EditorNavigationHistory(0).capacity(), 1);
    EXPECT_EQ(EditorNavigationHistory(-5).capacity(), 1);

    EditorNavigationHistory history(2);
    for (const QString& id : {u"A"_qs, u"B"_qs, u"C"_qs, u"D"_qs})
        history.visit(at(id));
    EXPECT_EQ(ids(history.back()), (QStringList{u"B"_qs, u"C"_qs}));
    EXPECT_EQ(history.current(), at(u"D"_qs));
    // Going back twice fills forward up to capacity too.
    history.goBack(std::nullopt);
    history.goBack(std::nullopt);
    EXPECT_EQ(ids(history.forward()), (QStringList{u"D"_qs, u"C"_qs}));
    EXPECT_FALSE(history.canGoBack());
}

TEST(EditorNavigationHistoryTest, BackAndForwardKeepThePositionOfTheNoteLeft)
{
    EditorNavigationHistory history;
    history.visit(at(u"A"_qs, 3));
    history.visit(at(u"B"_qs));
    EXPECT_EQ(history.goBack(at(u"B"_qs, 42)), at(u"A"_qs, 3));
    EXPECT_EQ(history.forward(), QList{at(u"B"_qs, 42)});
    EXPECT_EQ(history.current(), at(u"A"_qs, 3));
    EXPECT_TRUE(history.canGoForward());

    EXPECT_EQ(history.goForward(at(u"A"_qs, 9)), at(u"B"_qs, 42));
    EXPECT_EQ(history.back(), QList{at(u"A"_qs, 9)});

    history.goBack(std::nullopt);
    history.visit(at(u"C"_qs));
    EXPECT_FALSE(history.canGoForward());
    EXPECT_EQ(ids(history.back()), (QStringList{u"A"_qs}));
}

TEST(EditorNavigationHistoryTest, SameDocumentReplacesCurrentOnly)
{
    EditorNavigationHistory history;
    history.visit(at(u"A"_qs));
    history.visit(at(u"B"_qs));
    history.goBack(std::nullopt);
    const auto before = history;
    history.visit(at(u"A"_qs, 7));
    EXPECT_EQ(history.current(), at(u"A"_qs, 7));
    EXPECT_EQ(history.back(), before.back());
    EXPECT_EQ(history.forward(), before.forward());

    history.updateCurrent(at(u"A"_qs, 8));
    EXPECT_EQ(history.current(), at(u"A"_qs, 8));
    history.updateCurrent(at(u"Z"_qs, 1));
    EXPECT_EQ(history.current(), at(u"A"_qs, 8));

    EditorNavigationHistory empty;
    empty.updateCurrent(at(u"A"_qs));
    EXPECT_EQ(empty.current(), std::nullopt);
}

TEST(EditorNavigationHistoryTest, GoBackEdgeCases)
{
    EditorNavigationHistory history;
    history.visit(at(u"A"_qs));
    EXPECT_EQ(history.goBack(at(u"A"_qs, 5)), std::nullopt);
    EXPECT_EQ(history.current(), at(u"A"_qs, 5)); // stored even with nothing to go back to
    EXPECT_EQ(history.goBack(at(u"Other"_qs, 1)), std::nullopt);
    EXPECT_EQ(history.current(), at(u"A"_qs, 5));

    // Without a current entry nothing goes to forward.
    history.visit(at(u"B"_qs));
    history.remove(u"B"_qs);
    EXPECT_EQ(history.goBack(std::nullopt), at(u"A"_qs, 5));
    EXPECT_TRUE(history.forward().isEmpty());
}

TEST(EditorNavigationHistoryTest, RemoveAndRemapDocuments)
{
    EditorNavigationHistory history;
    for (const QString& id : {u"A"_qs, u"B"_qs, u"A"_qs, u"C"_qs, u"D"_qs})
        history.visit(at(id, 11));
    history.goBack(std::nullopt); // current C, forward [D]
    EXPECT_EQ(ids(history.back()), (QStringList{u"A"_qs, u"B"_qs, u"A"_qs}));

    history.remapDocument(u"A"_qs, u"A2"_qs, u"/vault/new/A2.md"_qs, u"v1"_qs, u"A two"_qs);
    EXPECT_EQ(ids(history.back()), (QStringList{u"A2"_qs, u"B"_qs, u"A2"_qs}));
    EXPECT_EQ(history.back().first().filePath, u"/vault/new/A2.md"_qs);
    EXPECT_EQ(history.back().first().vaultID, u"v1"_qs);
    EXPECT_EQ(history.back().first().title, u"A two"_qs);
    EXPECT_EQ(history.back().first().selectionLocation, 11);
    history.remapDocument(u"C"_qs, u"B"_qs, u"/vault/B.md"_qs, std::nullopt, u"B"_qs);
    EXPECT_EQ(history.current()->documentID, u"B"_qs);

    history.remove(u"B"_qs);
    EXPECT_EQ(ids(history.back()), (QStringList{u"A2"_qs, u"A2"_qs}));
    EXPECT_EQ(history.current(), std::nullopt);
    EXPECT_TRUE(history.canGoForward());

    history.reset();
    EXPECT_FALSE(history.canGoBack() || history.canGoForward() || history.current());
    EXPECT_EQ(history.capacity(), 100);
}
