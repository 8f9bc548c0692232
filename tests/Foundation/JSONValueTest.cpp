#include "Foundation/JSONValue.h"

#include <gtest/gtest.h>

#include <QJsonArray>

#include <cmath>
#include <limits>

using cindral::JSONValue;
using cindral::JSONValueError;

namespace {

QString compact(const JSONValue& v)
{
    auto text = v.compactJSONString();
    EXPECT_TRUE(text.has_value());
    return text.value_or(QString());
}

JSONValue read(const char* json)
{
    auto v = JSONValue::fromJSON(QByteArray(json));
    EXPECT_TRUE(v.has_value()) << json;
    return v.value_or(JSONValue());
}

struct Record {
    QString title;
    int count = 0;
    QJsonObject toJson() const { return {{"title", title}, {"count", count}}; }
};

} // namespace

TEST(JSONValueTest, ReadsAndWritesNumbersAsIntegersOrDoubles)
{
    struct Case { const char* json; JSONValue::Kind kind; double value; const char* written; };
    const Case cases[] = {
        {"1", JSONValue::Kind::Number, 1.0, "1"},
        {"1.0", JSONValue::Kind::Number, 1.0, "1"},
        {"-7", JSONValue::Kind::Number, -7.0, "-7"},
        {"2.5", JSONValue::Kind::Number, 2.5, "2.5"},
        {"999999999999999", JSONValue::Kind::Number, 999999999999999.0, "999999999999999"},
        {"0", JSONValue::Kind::Number, 0.0, "0"},
    };
    for (const Case& c : cases) {
        const JSONValue v = read(c.json);
        EXPECT_EQ(v.kind(), c.kind) << c.json;
        EXPECT_EQ(v.doubleValue(), c.value) << c.json;
        EXPECT_EQ(compact(v), QString::fromLatin1(c.written)) << c.json;
    }
    // 10^15 and beyond go out as floating-point numbers that read back the same.
    const JSONValue big = read("1000000000000000");
    EXPECT_EQ(big.doubleValue(), 1e15);
    const QString text = compact(big);
    EXPECT_TRUE(text.contains(u'e') || text.contains(u'.')) << text.toStdString();
    EXPECT_EQ(read(text.toUtf8().constData()), big);
    EXPECT_EQ(compact(JSONValue::number(0.1)), "0.1");
    for (double v : {1.8446744073709552e19, -2.5e15, 1e300, 1.5e-7}) {
        const QString written = compact(JSONValue::number(v));
        EXPECT_TRUE(written.contains(u'e') || written.contains(u'.')) << written.toStdString();
        EXPECT_EQ(read(written.toUtf8().constData()).doubleValue(), v) << written.toStdString();
    }
}

TEST(JSONValueTest, BooleansNeverReadAsNumbers)
{
    EXPECT_EQ(read("true"), JSONValue::boolean(true));
    EXPECT_EQ(read("false").boolValue(), false);
    EXPECT_EQ(read("1").kind(), JSONValue::Kind::Number);
    EXPECT_EQ(read("0").boolValue(), std::nullopt);
    EXPECT_TRUE(read("null").isNull());
    EXPECT_NE(JSONValue::boolean(true), JSONValue::number(1));
}

TEST(JSONValueTest, CompactTextSortsKeysAndLeavesSlashes)
{
    const JSONValue arr = JSONValue::array({JSONValue::boolean(true), JSONValue::null(), JSONValue::string("x/y")});
    JSONValue::Object first;
    first.insert("b", JSONValue::number(1));
    first.insert("a", arr);
    JSONValue::Object second;
    second.insert("a", arr);
    second.insert("b", JSONValue::number(1));
    EXPECT_EQ(compact(JSONValue::object(first)), R"({"a":[true,null,"x/y"],"b":1})");
    EXPECT_EQ(compact(JSONValue::object(first)), compact(JSONValue::object(second)));
    EXPECT_EQ(compact(JSONValue::object({})), "{}");
    EXPECT_EQ(compact(JSONValue::array({})), "[]");
    EXPECT_EQ(compact(JSONValue::string("q\"\\\n\t\x01é")), QString::fromUtf8("\"q\\\"\\\\\\n\\t\\u0001é\""));
}

TEST(JSONValueTest, ReadsNestedDocumentsAndRoundTrips)
{
    const char* json = R"({"nodes":[{"id":"n1","x":-12.5,"extra":{"deep":[1,2,null]}}],"ok":true})";
    const JSONValue v = read(json);
    ASSERT_EQ(v.kind(), JSONValue::Kind::Object);
    EXPECT_EQ((*v["nodes"])[0]->operator[]("x")->doubleValue(), -12.5);
    EXPECT_EQ(compact(v), R"({"nodes":[{"extra":{"deep":[1,2,null]},"id":"n1","x":-12.5}],"ok":true})");
    EXPECT_EQ(read(compact(v).toUtf8().constData()), v);
}

TEST(JSONValueTest, RejectsWhatIsNotOneJSONElement)
{
    for (const char* bad : {"", "nul", "{", "1,2", "[1]]", "'x'", "{\"a\" 1}"}) {
        auto v = JSONValue::fromJSON(QByteArray(bad));
        ASSERT_FALSE(v.has_value()) << bad;
        EXPECT_EQ(v.error().kind, JSONValueError::Kind::dataCorrupted);
        EXPECT_EQ(v.error().message(), "Value is not valid JSON.");
    }
}

TEST(JSONValueTest, NonFiniteNumbersCannotBeWritten)
{
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()}) {
        auto text = JSONValue::array({JSONValue::number(1), JSONValue::number(bad)}).compactJSONString();
        ASSERT_FALSE(text.has_value());
        EXPECT_EQ(text.error().kind, JSONValueError::Kind::invalidValue);
    }
}

TEST(JSONValueTest, TypedAccessorsAndSubscripts)
{
    EXPECT_EQ(JSONValue::number(42.0).intValue(), 42);
    EXPECT_EQ(JSONValue::number(-42.0).intValue(), -42);
    EXPECT_EQ(JSONValue::number(42.5).intValue(), std::nullopt);
    EXPECT_EQ(JSONValue::number(9.5e18).intValue(), std::nullopt);
    EXPECT_EQ(JSONValue::number(1e19).intValue(), std::nullopt);
    EXPECT_EQ(JSONValue::number(std::nan("")).intValue(), std::nullopt);
    EXPECT_EQ(JSONValue::number(8.9e18).intValue(), qint64(8.9e18));
    EXPECT_EQ(JSONValue::string("42").intValue(), std::nullopt);
    EXPECT_EQ(JSONValue::string("s").stringValue(), "s");
    EXPECT_EQ(JSONValue::number(1).stringValue(), std::nullopt);

    const JSONValue arr = JSONValue::array({JSONValue::number(1), JSONValue::number(2)});
    EXPECT_EQ(arr[1], JSONValue::number(2));
    EXPECT_EQ(arr[-1], std::nullopt);
    EXPECT_EQ(arr[2], std::nullopt);
    EXPECT_EQ(arr["a"], std::nullopt);
    const JSONValue obj = JSONValue::object({{"a", JSONValue::null()}});
    EXPECT_EQ(obj["a"], JSONValue::null());
    EXPECT_EQ(obj["b"], std::nullopt);
    EXPECT_EQ(obj[0], std::nullopt);
    EXPECT_TRUE(obj.objectValue().has_value());
    EXPECT_FALSE(obj.arrayValue().has_value());
}

TEST(JSONValueTest, EqualityUsesCanonicalEquivalenceAndNaNEqualsNothing)
{
    const QString composed = QString::fromUtf8("caf\u00e9");
    const QString decomposed = QString::fromUtf8("cafe\u0301");
    EXPECT_EQ(JSONValue::string(composed), JSONValue::string(decomposed));
    EXPECT_EQ(JSONValue::object({{composed, JSONValue::number(1)}}),
              JSONValue::object({{decomposed, JSONValue::number(1)}}));
    EXPECT_NE(JSONValue::object({{"a", JSONValue::number(1)}}), JSONValue::object({{"a", JSONValue::number(2)}}));
    EXPECT_NE(JSONValue::object({{"a", JSONValue::number(1)}}), JSONValue::object({{"b", JSONValue::number(1)}}));
    EXPECT_NE(JSONValue::array({JSONValue::number(1)}), JSONValue::array({JSONValue::number(1), JSONValue::null()}));
    const JSONValue nan = JSONValue::number(std::nan(""));
    EXPECT_NE(nan, nan);
    EXPECT_EQ(JSONValue::null(), JSONValue());
}

TEST(JSONValueTest, ConvertsFromAndToUntypedJSON)
{
    QVariantMap map;
    map.insert("flag", true);
    map.insert("n", 3);
    map.insert("d", 2.5);
    map.insert("s", "text");
    map.insert("nothing", QVariant::fromValue(nullptr));
    map.insert("list", QVariantList{1, QVariant::fromValue(QByteArray("skip")), "x"});
    map.insert("bytes", QByteArray("not json"));
    const auto v = JSONValue::fromVariant(map);
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ(compact(*v), R"({"d":2.5,"flag":true,"list":[1,"x"],"n":3,"nothing":null,"s":"text"})");
    EXPECT_EQ(JSONValue::fromVariant(QVariant()), std::nullopt);
    EXPECT_EQ(JSONValue::fromVariant(QVariant::fromValue(QByteArray("x"))), std::nullopt);

    const QVariant back = v->toVariant();
    const QVariantMap backMap = back.toMap();
    EXPECT_EQ(backMap.value("n").metaType().id(), QMetaType::LongLong);
    EXPECT_EQ(backMap.value("d").metaType().id(), QMetaType::Double);
    EXPECT_EQ(backMap.value("nothing").metaType().id(), QMetaType::Nullptr);
    EXPECT_EQ(JSONValue::number(1e15).toVariant().metaType().id(), QMetaType::Double);
    EXPECT_EQ(JSONValue::fromVariant(back), v);

    const QJsonValue json = v->toJsonValue();
    EXPECT_TRUE(json.isObject());
    EXPECT_EQ(json.toObject().value("n").toInteger(), 3);
    EXPECT_EQ(JSONValue::fromJsonValue(json), v);
    EXPECT_EQ(JSONValue::fromJsonValue(QJsonValue(QJsonValue::Undefined)), std::nullopt);
}

TEST(JSONValueTest, EncodesRecordsIntoTrees)
{
    const auto v = JSONValue::fromEncoding(Record{"Note", 2});
    ASSERT_TRUE(v.has_value());
    EXPECT_EQ((*v)["title"], JSONValue::string("Note"));
    EXPECT_EQ((*v)["count"], JSONValue::number(2.0));
}
