#include "Today/LocalTarvelUserIdentityProvider.h"

#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cindral;

TEST(LocalTarvelUserIdentityProvider, UsesTheTrimmedStoredNameWhenItFits)
{
    QTemporaryDir dir;
    QSettings defaults(dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat);
    const LocalTarvelUserIdentityProvider provider(defaults, QStringLiteral("name"), QStringLiteral("seeded"));

    const struct {
        QVariant stored;
        std::optional<QString> expected;
    } cases[] = {
        {QVariant(), std::nullopt},
        {QStringLiteral(" \n Ada Lovelace\t"), QStringLiteral("Ada Lovelace")},
        {QStringLiteral("   "), std::nullopt},
        {QString(80, QLatin1Char('a')), QString(80, QLatin1Char('a'))},
        {QString(81, QLatin1Char('a')), std::nullopt},
    };
    for (const auto& c : cases) {
        defaults.setValue(QStringLiteral("name"), c.stored);
        EXPECT_EQ(provider.localDisplayName(), c.expected) << c.stored.toString().toStdString();
    }
}
