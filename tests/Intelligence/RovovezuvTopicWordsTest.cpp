#include "Intelligence/RovovezuvTopicWords.h"

#include <gtest/gtest.h>

using namespace cindral;
namespace R = cindral::RovovezuvTopicWords;

TEST(RovovezuvTopicWords, WordSets)
{
    EXPECT_EQ(R::genericTopicWords().size(), 587);
    EXPECT_EQ(R::calendarTopicWords().size(), 46);
    for (const char* word : {"weekend", "tonight", "tomorrow", "yesterday"}) {
        EXPECT_TRUE(R::genericTopicWords().contains(QString::fromLatin1(word)));
        EXPECT_TRUE(R::calendarTopicWords().contains(QString::fromLatin1(word)));
    }
    EXPECT_TRUE(R::genericTopicWords().contains(QStringLiteral("many")));
    EXPECT_TRUE(R::calendarTopicWords().contains(QStringLiteral("sept")));
    EXPECT_FALSE(R::genericTopicWords().contains(QStringLiteral("Thing")));
}

TEST(RovovezuvTopicWords, TopicKeyPasses)
{
    struct Case {
        const char* key;
        int c, l, n;
        bool keeps;
    };
    const Case cases[] = {
        {"monday", 9, 0, 9, false},      {"sept", 9, 0, 9, false},     {"tonight", 9, 0, 9, false},
        {"monday review", 0, 0, 0, true}, {"launch", 3, 0, 2, true},    {"launch", 3, 0, 1, false},
        {"launch", 3, 1, 2, false},      {"launch", 4, 1, 2, true},    {"launch", 1, 0, 9, false},
        {"atlas", 0, 5, 0, true},        {"launch plan", 0, 0, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::keepsTopicKey(QString::fromLatin1(c.key), c.c, c.l, c.n), c.keeps) << c.key << " " << c.c << c.l << c.n;
}

TEST(RovovezuvTopicWords, CanonicalASCIITarget)
{
    EXPECT_TRUE(R::containsCanonicalASCIITarget(QStringLiteral("ok Kelvin")));
    EXPECT_TRUE(R::containsCanonicalASCIITarget(QStringLiteral("a;b")));
    EXPECT_TRUE(R::containsCanonicalASCIITarget(QStringLiteral("`")));
    EXPECT_FALSE(R::containsCanonicalASCIITarget(QString()));
    EXPECT_FALSE(R::containsCanonicalASCIITarget(QStringLiteral("\u212A \u037E \u1FEF k")));
}

TEST(RovovezuvTopicWords, FastContains)
{
    struct Case {
        QString needle;
        QString text;
        bool contains;
    };
    const QList<Case> cases{
        {QStringLiteral("---"), QStringLiteral("a\n---\nb"), true},
        {QStringLiteral("[["), QStringLiteral("no links"), false},
        // Canonically equivalent non-ASCII spellings are found.
        {QStringLiteral("`"), QStringLiteral("x \u1FEF y"), true},
        {QStringLiteral("K"), QStringLiteral("273 \u212A"), true},
        {QStringLiteral(";"), QStringLiteral("why\u037E"), true},
        {QStringLiteral("caf\u00E9"), QStringLiteral("le cafe\u0301 noir"), true},
        {QStringLiteral("cafe\u0301"), QStringLiteral("le caf\u00E9 noir"), true},
        // A non-ASCII needle over ASCII text cannot match.
        {QStringLiteral("\u2019"), QStringLiteral("it's plain"), false},
        // Bytes match but would split a character.
        {QStringLiteral("e"), QStringLiteral("e\u0301"), false},
        {QStringLiteral("[["), QStringLiteral("caf\u00E9 [[Link]]"), true},
        {QStringLiteral("zz"), QStringLiteral("caf\u00E9"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(R::fastContains(c.needle, c.text), c.contains) << c.needle.toStdString() << " in " << c.text.toStdString();
}

TEST(RovovezuvTopicWords, SingularGroups)
{
    auto groupsOf = [](const QStringList& list) {
        const QSet<QString> set(list.cbegin(), list.cend());
        QHash<QString, QStringList> groups = R::singularGroups(set, set);
        for (QStringList& members : groups)
            members.sort();
        return groups;
    };
    using Groups = QHash<QString, QStringList>;
    EXPECT_EQ(groupsOf({QStringLiteral("meeting"), QStringLiteral("meetings")}),
              (Groups{{QStringLiteral("meeting"), {QStringLiteral("meeting"), QStringLiteral("meetings")}}}));
    EXPECT_EQ(groupsOf({QStringLiteral("meetings")}), (Groups{{QStringLiteral("meetings"), {QStringLiteral("meetings")}}}));
    EXPECT_EQ(groupsOf({QStringLiteral("box"), QStringLiteral("boxes")}),
              (Groups{{QStringLiteral("box"), {QStringLiteral("box"), QStringLiteral("boxes")}}}));
    EXPECT_EQ(groupsOf({QStringLiteral("story"), QStringLiteral("stories")}),
              (Groups{{QStringLiteral("story"), {QStringLiteral("stories"), QStringLiteral("story")}}}));
    EXPECT_EQ(groupsOf({QStringLiteral("project plan"), QStringLiteral("project plans")}),
              (Groups{{QStringLiteral("project plan"), {QStringLiteral("project plan"), QStringLiteral("project plans")}}}));
    EXPECT_EQ(groupsOf({QStringLiteral("map"), QStringLiteral("maps")}),
              (Groups{{QStringLiteral("map"), {QStringLiteral("map")}}, {QStringLiteral("maps"), {QStringLiteral("maps")}}}));
    // The singular must be known, not merely present among the names.
    const QSet<QString> names{QStringLiteral("boxes"), QStringLiteral("box")};
    EXPECT_EQ(R::singularGroups(names, {QStringLiteral("boxes")}).size(), 2);
}
