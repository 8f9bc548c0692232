#include "Notes/FrontmatterVocabulary.h"

#include "QtPrinters.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace cindral;
namespace FV = FrontmatterVocabulary;
using Pair = FV::Pair;
using Entry = FV::Entry;

TEST(FrontmatterVocabulary, ReadsOneNoteLeniently)
{
    struct Case { const char* text; QList<Pair> pairs; };
    const Case cases[] = {
        {"no block\na: 1", {}},
        {"---\na: 1\nb: 2", {{"a", {"1"}}, {"b", {"2"}}}},
        {"---\na: 1\n...\nb: 2", {{"a", {"1"}}}},
        {"---\r\na: 1\r\n---\r\nb: 2", {{"a", {"1"}}}},
        {"---\n2024: x\na.b: c\n#tag: d\nx/y: e\ndue date: tomorrow\n_private: p\nmy-key: k\n",
         {{"due date", {"tomorrow"}}, {"_private", {"p"}}, {"my-key", {"k"}}}},
        {"---\ntags:\n-x\n\n  - y\n  sub: 1\n- z\n---", {{"tags", {"x", "y"}}}},
        {"---\ntags: a\n- b\n---", {{"tags", {"a"}}}},
        {"---\ntags: [\"a, b\"]\n---", {{"tags", {"\"a", "b\""}}}},
        {"---\ntags: [a, 'b' ,, \"\" ]\n---", {{"tags", {"a", "b"}}}},
        {"---\ntags: [a, b\n---", {{"tags", {"a", "b"}}}},
        {"---\nk: \" spaced \"\nq: '\n---", {{"k", {"spaced"}}, {"q", {"'"}}}},
        {"---\nÉté: chaud\nnaïve key: 1\n---", {{"Été", {"chaud"}}, {"naïve key", {"1"}}}},
        {"---\nempty:\nnext: 1\n---", {{"empty", {}}, {"next", {"1"}}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FV::properties(QString::fromUtf8(c.text)), c.pairs) << c.text;
}

TEST(FrontmatterVocabulary, BuildsCountsAndOrders)
{
    const QList<Entry> entries = FV::build({
        QStringLiteral("---\nStatus: done\ntags: [a, b]\n---"),
        QStringLiteral("---\nstatus: Done\ntags: a\ntags: c\nlonely:\n---"),
        QStringLiteral("---\ntags:\n- a\n- c\n---"),
        QStringLiteral("plain"),
    });
    ASSERT_EQ(entries.size(), 3);
    EXPECT_EQ(entries[0], (Entry{"tags", 3, {"a", "c", "b"}}));
    EXPECT_EQ(entries[1].key, QStringLiteral("Status"));
    EXPECT_EQ(entries[1].count, 2);
    EXPECT_EQ(QSet<QString>(entries[1].values.begin(), entries[1].values.end()), (QSet<QString>{"done", "Done"}));
    EXPECT_EQ(entries[2], (Entry{"lonely", 1, {}}));

    // Equal counts sort case-insensitively by key and by value.
    const QList<Entry> tied = FV::build({QStringLiteral("---\nbeta: Y\nAlpha: x\nbeta: z\n---")});
    ASSERT_EQ(tied.size(), 2);
    EXPECT_EQ(tied[0], (Entry{"Alpha", 1, {"x"}}));
    EXPECT_EQ(tied[1], (Entry{"beta", 1, {"Y", "z"}}));
    EXPECT_TRUE(FV::build({}).isEmpty());
}
