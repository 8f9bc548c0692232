#include "Editor/RevisionedTextBuffer.h"

#include <gtest/gtest.h>

#include <limits>

using namespace cindral;
using Buffer = RevisionedTextBuffer;
using Change = RevisionedTextBuffer::Change;

TEST(RevisionedTextBufferTest, RevisionMustBeTheNextOne)
{
    Buffer buffer(QStringLiteral("abc"), 4);
    EXPECT_EQ(buffer.apply(5, {{0, 0, u"x"_qs}}), Buffer::ApplyResult(Buffer::Applied{}));
    EXPECT_EQ(buffer.revision(), 5);
    EXPECT_EQ(buffer.text(), u"xabc"_qs);
    EXPECT_EQ(buffer.apply(5, {{0, 0, u"y"_qs}}), Buffer::ApplyResult(Buffer::RevisionGap{6, 5}));

    Buffer at4(QStringLiteral("abc"), 4);
    EXPECT_EQ(at4.apply(7, {{0, 0, u"y"_qs}}), Buffer::ApplyResult(Buffer::RevisionGap{5, 7}));
    // The gap is reported before an empty list is looked at.
    EXPECT_EQ(at4.apply(9, {}), Buffer::ApplyResult(Buffer::RevisionGap{5, 9}));
    EXPECT_EQ(at4.apply(5, {}), Buffer::ApplyResult(Buffer::InvalidRange{}));
    EXPECT_EQ(at4, Buffer(QStringLiteral("abc"), 4));
}

TEST(RevisionedTextBufferTest, ChangesReferToTheTextBeforeTheRevision)
{
    struct Case {
        QList<Change> changes;
        std::optional<QString> result; // absent: invalidRange
    };
    const Case cases[] = {
        {{{1, 2, u"X"_qs}, {4, 4, u"Y"_qs}}, u"aXcdYef"_qs},
        {{{2, 4, {}}, {4, 5, u"Z"_qs}}, u"abZf"_qs},     // starts where the previous ended
        {{{2, 4, {}}, {3, 5, u"Z"_qs}}, std::nullopt},   // overlap
        {{{4, 5, {}}, {1, 2, {}}}, std::nullopt},        // out of order
        {{{0, 6, u"new"_qs}}, u"new"_qs},
        {{{6, 6, u"!"_qs}}, u"abcdef!"_qs},              // `to` at the end
        {{{6, 7, {}}}, std::nullopt},                    // one past the end
        {{{-1, 1, {}}}, std::nullopt},
        {{{3, 2, {}}}, std::nullopt},                    // reversed
        {{{0, 0, {}}}, u"abcdef"_qs},
    };
    for (const Case& c : cases) {
        Buffer buffer(QStringLiteral("abcdef"), 0);
        const auto result = buffer.apply(1, c.changes);
        if (c.result) {
            EXPECT_EQ(result, Buffer::ApplyResult(Buffer::Applied{}));
            EXPECT_EQ(buffer.text(), *c.result);
            EXPECT_EQ(buffer.revision(), 1);
        } else {
            EXPECT_EQ(result, Buffer::ApplyResult(Buffer::InvalidRange{}));
            EXPECT_EQ(buffer, Buffer(QStringLiteral("abcdef"), 0));
        }
    }
}

TEST(RevisionedTextBufferTest, OffsetsAreUtf16UnitsAndPairsAreNotSplit)
{
    const QString text = QStringLiteral("a\U0001F600e\u0301z"); // a, pair (2), e, accent, z
    ASSERT_EQ(text.size(), 6);
    Buffer buffer(text, 0);
    EXPECT_EQ(buffer.apply(1, {{1, 3, u"-"_qs}}), Buffer::ApplyResult(Buffer::Applied{}));
    EXPECT_EQ(buffer.text(), QStringLiteral("a-e\u0301z"));
    // A letter and its combining accent are two units and may be cut apart.
    EXPECT_EQ(buffer.apply(2, {{3, 4, {}}}), Buffer::ApplyResult(Buffer::Applied{}));
    EXPECT_EQ(buffer.text(), QStringLiteral("a-ez"));

    for (const Change& splitting : {Change{2, 2, u"x"_qs}, Change{0, 2, {}}, Change{2, 3, {}}}) {
        Buffer pair(text, 0);
        EXPECT_EQ(pair.apply(1, {splitting}), Buffer::ApplyResult(Buffer::InvalidRange{}));
        EXPECT_EQ(pair.text(), text);
    }
}

TEST(RevisionedTextBufferTest, NegativeRevisionsAreStoredAsZeroAndResetReseeds)
{
    Buffer buffer(QStringLiteral("x"), -3);
    EXPECT_EQ(buffer.revision(), 0);
    buffer.reset(QStringLiteral("checkpoint"), 41);
    EXPECT_EQ(buffer.apply(42, {{0, 0, u">"_qs}}), Buffer::ApplyResult(Buffer::Applied{}));
    EXPECT_EQ(buffer.text(), u">checkpoint"_qs);
    buffer.reset(QStringLiteral("y"), -1);
    EXPECT_EQ(buffer.revision(), 0);
}

TEST(RevisionedTextBufferTest, LargestRevisionHasNoNextAndDoesNotOverflow)
{
    constexpr int64_t maximum = std::numeric_limits<int64_t>::max();
    Buffer buffer(QStringLiteral("text"), maximum);
    for (int64_t received : {maximum, std::numeric_limits<int64_t>::min(), int64_t(0)}) {
        const auto result = buffer.apply(received, {{0, 0, u"x"_qs}});
        ASSERT_TRUE(std::holds_alternative<Buffer::RevisionGap>(result));
        EXPECT_EQ(std::get<Buffer::RevisionGap>(result).received, received);
        EXPECT_EQ(buffer, Buffer(QStringLiteral("text"), maximum));
    }
    Buffer below(QStringLiteral("text"), maximum - 1);
    EXPECT_EQ(below.apply(maximum, {{4, 4, u"!"_qs}}), Buffer::ApplyResult(Buffer::Applied{}));
    EXPECT_EQ(below.revision(), maximum);
}
