#include "Stores/StoreDefaults.h"

#include <QJsonObject>
#include <gtest/gtest.h>

using namespace StoreDefaults;

TEST(StoreDefaults, BooleansAreTakenOnlyFromBooleans)
{
    EXPECT_EQ(booleanValue(QVariant(true)), true);
    EXPECT_EQ(booleanValue(QVariant(QStringLiteral("false"))), false); // how a settings file keeps false
    EXPECT_EQ(booleanValue(QVariant(QStringLiteral("yes"))), std::nullopt);
    EXPECT_EQ(booleanValue(QVariant(1)), std::nullopt);
    EXPECT_EQ(booleanValue(QVariant()), std::nullopt);
    EXPECT_TRUE(lenientBoolean(QVariant(1)));
    EXPECT_TRUE(lenientBoolean(QVariant(QStringLiteral("YES"))));
    EXPECT_FALSE(lenientBoolean(QVariant()));
}

TEST(StoreDefaults, NumbersStringsAndLists)
{
    EXPECT_EQ(numberValue(QVariant(15)), 15.0);
    EXPECT_EQ(numberValue(QVariant(QStringLiteral("760.5"))), 760.5);
    EXPECT_EQ(numberValue(QVariant(QStringLiteral("wide"))), std::nullopt);
    EXPECT_EQ(numberValue(QVariant(true)), std::nullopt);
    EXPECT_EQ(stringValue(QVariant(3)), std::nullopt);

    EXPECT_EQ(stringListValue(QVariant(QStringList{QStringLiteral("a")})), QStringList{QStringLiteral("a")});
    EXPECT_EQ(stringListValue(QVariant(QStringLiteral("a"))), QStringList{QStringLiteral("a")});
    EXPECT_EQ(stringListValue(QVariant(QVariantList{QStringLiteral("flashback"), 3})), std::nullopt);
    EXPECT_EQ(stringListValue(QVariant(QVariantList{})), QStringList{});
}

TEST(StoreDefaults, JsonMustBeDataThatDecodes)
{
    EXPECT_TRUE(jsonValue(QVariant(QByteArray(R"({"a":1})"))));
    EXPECT_FALSE(jsonValue(QVariant(QByteArray("{nope"))));
    EXPECT_FALSE(jsonValue(QVariant(QStringLiteral(R"({"a":1})"))));
}
