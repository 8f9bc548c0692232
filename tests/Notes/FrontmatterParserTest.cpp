#include "Notes/FrontmatterParser.h"

#include "QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace cindral;
using FV = FrontmatterValue;

namespace {

QString lines(std::initializer_list<const char*> parts, const char* ending = "\n")
{
    QStringList list;
    for (const char* p : parts)
        list.append(QString::fromUtf8(p));
    return list.join(QString::fromUtf8(ending));
}

FrontmatterValue valueOf(const QString& text, const QString& key)
{
    for (const FrontmatterProperty& p : FrontmatterParser::properties(text)) {
        if (p.key == key)
            return p.value;
    }
    ADD_FAILURE() << "no key " << key.toStdString();
    return {};
}

} // namespace

TEST(FrontmatterParser, BlockOpeningAndClosing)
{
    struct Case { QString text; int lineCount; int propertyCount; };
    const Case cases[] = {
        {lines({"", "---", "a: 1", "---"}), 0, 0},
        {lines({"----", "a: 1", "---"}), 0, 0},
        {QStringLiteral("\uFEFF---\na: 1\n---"), 0, 0},
        {lines({"  ---\t", "a: 1", "---"}), 3, 1},
        {lines({"---", "title: A", "..."}), 3, 1},
        {lines({"---", "title: A", " --- "}), 3, 1},
        {lines({"---", "title: A"}), 0, 0},
        {lines({"---", "---"}), 2, 0},
        {QString(), 0, 0},
        {QStringLiteral("---"), 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrontmatterParser::frontmatterLineCount(c.text), c.lineCount) << c.text.toStdString();
        EXPECT_EQ(FrontmatterParser::properties(c.text).size(), c.propertyCount) << c.text.toStdString();
        if (c.lineCount == 0) {
            EXPECT_EQ(FrontmatterParser::strippingFrontmatter(c.text), c.text);
        }
    }
}

TEST(FrontmatterParser, LineBreaksOfEveryKindSplitAlike)
{
    for (const char* ending : {"\n", "\r\n", "\r", "\u2028", "\u2029", "\u0085", "\v", "\f"}) {
        const QString text = lines({"---", "title: A", "tags:", "- x", "---", "Body"}, ending);
        EXPECT_EQ(FrontmatterParser::frontmatterLineCount(text), 5) << ending;
        EXPECT_EQ(FrontmatterParser::properties(text),
                  (QList<FrontmatterProperty>{{"title", FV::fromText("A")}, {"tags", FV::fromList({"x"})}}));
        EXPECT_EQ(FrontmatterParser::strippingFrontmatter(text), QStringLiteral("Body"));
    }
}

TEST(FrontmatterParser, OverLongBlockIsReadButNeverClosed)
{
    QStringList body{QStringLiteral("---")};
    for (int i = 0; i < 205; ++i)
        body.append(QStringLiteral("k%1: %1").arg(i));
    body.append(QStringLiteral("---"));
    const QString text = body.join(u'\n');
    const auto props = FrontmatterParser::properties(text);
    ASSERT_EQ(props.size(), 201);
    EXPECT_EQ(props.last().key, QStringLiteral("k200"));
    EXPECT_EQ(FrontmatterParser::frontmatterLineCount(text), 0);
    EXPECT_EQ(FrontmatterParser::strippingFrontmatter(text), text);

    // 200 content lines still close.
    QStringList fits{QStringLiteral("---")};
    for (int i = 0; i < 200; ++i)
        fits.append(QStringLiteral("k%1: %1").arg(i));
    fits.append(QStringLiteral("---"));
    EXPECT_EQ(FrontmatterParser::frontmatterLineCount(fits.join(u'\n')), 202);
}

TEST(FrontmatterParser, PendingListsSurviveSkippedLines)
{
    const QString text = lines({"---", "tags:", "  - a", "", "# note", "  sub: 1", "no colon here", "  - b",
                                "empty:", "title: X", "- a: b", "list:", "- a: b", "-", "- ''", "---"});
    const auto props = FrontmatterParser::properties(text);
    EXPECT_EQ(props, (QList<FrontmatterProperty>{{"tags", FV::fromList({"a", "b"})},
                                                 {"empty", FV::fromList({})},
                                                 {"title", FV::fromText("X")},
                                                 {"list", FV::fromList({"a: b"})}}));
}

TEST(FrontmatterParser, KeysAreSkippedWhenEmptyDashedOrIndented)
{
    const QString text = lines({"---", ": v", "-x: 1", "\tk: 2", " Key Name : v", "a: 1", "a: 2", "---"});
    EXPECT_EQ(FrontmatterParser::properties(text).size(), 2) << "only the two unindented a keys";
    const QString plain = lines({"---", ": v", "-x: 1", "\tk: 2", "Key Name : v", "a: 1", "a: 2", "---"});
    EXPECT_EQ(FrontmatterParser::properties(plain),
              (QList<FrontmatterProperty>{{"Key Name", FV::fromText("v")},
                                          {"a", FV::fromNumber(1)},
                                          {"a", FV::fromNumber(2)}}));
}

TEST(FrontmatterParser, ScalarTyping)
{
    struct Case { const char* raw; FrontmatterValue value; };
    const Case cases[] = {
        {"''", FV::fromText("")},
        {"2024-05-01", FV::fromDate("2024-05-01")},
        {"2024-05-01T09:00", FV::fromDate("2024-05-01")},
        {"2024-05-01 09:00", FV::fromDate("2024-05-01")},
        {"2024-05-01x", FV::fromText("2024-05-01x")},
        {"2024-13-45", FV::fromDate("2024-13-45")},
        {"\"2024-05-01\"", FV::fromText("2024-05-01")},
        {"\u0662\u0660\u0662\u0664-05-01", FV::fromDate("\u0662\u0660\u0662\u0664-05-01")},
        {"3", FV::fromNumber(3)},
        {"2.50", FV::fromNumber(2.5)},
        {"0x10", FV::fromNumber(16)},
        {"1e3", FV::fromNumber(1000)},
        {"007", FV::fromNumber(7)},
        {"-Infinity", FV::fromNumber(-INFINITY)},
        {"1,5", FV::fromText("1,5")},
        {"YES", FV::fromBool(true)},
        {"no", FV::fromBool(false)},
        {"on", FV::fromText("on")},
        {"y", FV::fromText("y")},
        {"'it''s'", FV::fromText("it's")},
        {"\"a \\\"b\\\" \\\\ \\n\\\"", FV::fromText("a \"b\" \\ \\n\\")},
        {"\"", FV::fromText("\"")},
        {"x # y", FV::fromText("x # y")},
        {"[a, \"b, c\", 'it''s', ]", FV::fromList({"a", "b, c", "it's"})},
        {"[1, 2]", FV::fromList({"1", "2"})},
        {"[]", FV::fromList({})},
        {"[, ,a]", FV::fromList({"a"})},
        {"[\"a\\\", b\", c]", FV::fromList({"a\", b", "c"})},
    };
    for (const Case& c : cases) {
        const QString raw = QString::fromUtf8(c.raw);
        EXPECT_EQ(FrontmatterParser::parsedRawValue(raw), c.value) << c.raw;
        const QString text = QStringLiteral("---\nk: ") + raw + QStringLiteral("\n---\n");
        EXPECT_EQ(valueOf(text, "k"), c.value) << c.raw;
    }
    const FrontmatterValue nan = FrontmatterParser::parsedRawValue(QStringLiteral("nan"));
    EXPECT_TRUE(nan.isNumber());
    EXPECT_TRUE(std::isnan(nan.number()));
    EXPECT_FALSE(nan == nan);
    EXPECT_TRUE(FrontmatterParser::parsedRawValue(QStringLiteral(" 1")).isText());
}

TEST(FrontmatterValue, DisplayStringsAndKinds)
{
    struct Case { FrontmatterValue value; const char* display; const char* kind; FV::DisplayKind displayKind; };
    const Case cases[] = {
        {FV::fromNumber(3), "3", "number", FV::Kind::Number},
        {FV::fromNumber(-12), "-12", "number", FV::Kind::Number},
        {FV::fromNumber(-0.0), "0", "number", FV::Kind::Number},
        {FV::fromNumber(2.5), "2.5", "number", FV::Kind::Number},
        {FV::fromNumber(0.1), "0.1", "number", FV::Kind::Number},
        {FV::fromNumber(NAN), "nan", "number", FV::Kind::Number},
        {FV::fromNumber(-INFINITY), "-inf", "number", FV::Kind::Number},
        {FV::fromNumber(1e15), "1e+15", "number", FV::Kind::Number},
        {FV::fromNumber(999999999999999), "999999999999999", "number", FV::Kind::Number},
        {FV::fromBool(true), "true", "bool", FV::Kind::Bool},
        {FV::fromList({"a", "b"}), "a, b", "list", FV::Kind::List},
        {FV::fromDate("2024-05-01"), "2024-05-01", "date", FV::Kind::Date},
        {FV::fromText("2024-05-01"), "2024-05-01", "text", FV::Kind::Date},
        {FV::fromText(" '2024-05-01T10' "), " '2024-05-01T10' ", "text", FV::Kind::Date},
        {FV::fromText("hello"), "hello", "text", FV::Kind::Text},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.value.displayString(), QString::fromUtf8(c.display));
        EXPECT_EQ(c.value.kind(), QString::fromUtf8(c.kind));
        EXPECT_EQ(c.value.displayKind(), c.displayKind) << c.display;
    }
    EXPECT_NE(FV::fromText("2024-05-01"), FV::fromDate("2024-05-01"));
    EXPECT_NE(FV::fromList({"a", "b"}), FV::fromList({"b", "a"}));
}

TEST(FrontmatterParser, AliasesAndTags)
{
    EXPECT_EQ(FrontmatterParser::aliases(lines({"---", "aliases: [Foo, foo, Bar]", "alias: bar", "---"})),
              QStringList({"Foo", "Bar"}));
    EXPECT_EQ(FrontmatterParser::aliases(lines({"---", "Alias: a, b", "ALIASES: 2024", "aliases: ' '", "---"})),
              QStringList({"a, b", "2024"}));
    struct Case { QString text; QStringList tags; };
    const Case cases[] = {
        {lines({"---", "tags: \"#a b\"", "---"}), {"a", "b"}},
        {lines({"---", "tags: [\"#a b\"]", "---"}), {"a b"}},
        {lines({"---", "tags: #idea, #work", "---"}), {"idea", "work"}},
        {lines({"---", "tags:", "- project alpha", "- '#x'", "tag: X, a#b", "---"}), {"project alpha", "x", "a#b"}},
        {lines({"---", "tags: \"[a,, b]\"", "---"}), {"a", "b"}},
        {lines({"---", "tags: 2024", "---"}), {"2024"}},
        {lines({"tags: a"}), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FrontmatterParser::tags(c.text), c.tags) << c.text.toStdString();
        EXPECT_EQ(FrontmatterParser::tags(FrontmatterParser::properties(c.text)), c.tags);
    }
}

TEST(FrontmatterParser, StrippingKeepsTheBodyExactly)
{
    EXPECT_EQ(FrontmatterParser::strippingFrontmatter(lines({"---", "a: 1", "---", "", "Body"})),
              QStringLiteral("\nBody"));
    EXPECT_EQ(FrontmatterParser::strippingFrontmatter(lines({"---", "a: 1", "---"})), QString());
    EXPECT_EQ(FrontmatterParser::strippingFrontmatter(QStringLiteral("---\r\na: 1\r\n---\r\nx\ry\r\n")),
              QStringLiteral("x\ry\r\n"));
}

TEST(FrontmatterParser, ScalarHelpers)
{
    EXPECT_TRUE(FrontmatterParser::looksLikeISODate(QStringLiteral(" \"2024-05-01\"\n")));
    EXPECT_FALSE(FrontmatterParser::looksLikeISODate(QStringLiteral("2024-5-01")));
    EXPECT_FALSE(FrontmatterParser::looksLikeISODate(QStringLiteral("2024-05-01T\u0301")));
    EXPECT_EQ(FrontmatterParser::decodedScalarText(QStringLiteral("\t'a''b' ")), QStringLiteral("a'b"));
}
