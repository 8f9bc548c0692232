#include "Design/TarvelInkIdentity.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QJsonDocument>

using cindral::TarvelInkIdentity;
namespace TarvelDarkSurfaces = cindral::TarvelDarkSurfaces;
namespace TarvelLightSurfaces = cindral::TarvelLightSurfaces;

TEST(TarvelInkIdentityTest, RawValuesAndOrder)
{
    const QStringList names = {"clay", "indigo", "moss", "graphite", "rose", "marigold"};
    const QList<TarvelInkIdentity> all = TarvelInkIdentity::allCases();
    ASSERT_EQ(all.size(), 6);
    for (qsizetype i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].rawValue(), names[i]);
        EXPECT_EQ(TarvelInkIdentity::fromRawValue(names[i]), all[i]);
        EXPECT_EQ(TarvelInkIdentity::fromJson(all[i].toJson()), all[i]);
    }
    EXPECT_EQ(TarvelInkIdentity::fromRawValue("Clay"), std::nullopt);
    EXPECT_EQ(TarvelInkIdentity::fromRawValue(""), std::nullopt);
    EXPECT_EQ(TarvelInkIdentity::fromJson(QJsonValue("teal")), std::nullopt);
    EXPECT_EQ(TarvelInkIdentity::fromJson(QJsonValue(1)), std::nullopt);
    QHash<TarvelInkIdentity, int> byInk{{TarvelInkIdentity::rose, 1}};
    EXPECT_EQ(byInk.value(TarvelInkIdentity::rose), 1);
    EXPECT_EQ(TarvelInkIdentity::palettes().size(), 6u);
}

TEST(TarvelInkIdentityTest, PaletteValues)
{
    // ink, light: ink line accent accentSoft onAccent; dark: ink accent accentSoft onAccent
    struct Row { TarvelInkIdentity ink; const char* light[5]; const char* dark[4]; };
    const Row rows[] = {
        {TarvelInkIdentity::clay, {"#29211D", "#E2DFDB", "#B75B2E", "#FFE9DB", "#FFFCF4"}, {"#EDE7E1", "#C46026", "#3A2418", "#FFF6EC"}},
        {TarvelInkIdentity::indigo, {"#222433", "#DDE0EA", "#4A55A2", "#E8EAF8", "#FFFFFF"}, {"#E9EAF3", "#8E99F0", "#292D4D", "#11131D"}},
        {TarvelInkIdentity::moss, {"#20271F", "#DAE2D8", "#3A874F", "#E2F1E5", "#FFFFFF"}, {"#E8EFE8", "#63B878", "#213829", "#0E1A11"}},
        {TarvelInkIdentity::graphite, {"#1D1D1F", "#DDDDDF", "#0A84FF", "#E4F2FF", "#FFFFFF"}, {"#F2F2F7", "#0A84FF", "#142B42", "#FFFFFF"}},
        {TarvelInkIdentity::rose, {"#2B2022", "#E7DADD", "#A8445B", "#FBE3E9", "#FFFFFF"}, {"#F2E8EB", "#D36A82", "#40212A", "#1E0D11"}},
        {TarvelInkIdentity::marigold, {"#2B261B", "#E6DECA", "#8C6500", "#FFF0C2", "#FFFFFF"}, {"#F1EBDC", "#C79422", "#423414", "#171209"}},
    };
    for (const Row& row : rows) {
        const TarvelInkIdentity::Palette light = row.ink.resolved(false);
        const TarvelInkIdentity::Palette expectedLight{"#FFFFFF", "#F5F5F7", row.light[0], row.light[1], row.light[2],
                                                       row.light[3], row.light[4], "#FFFFFF", "#EDEDED", "#FFFFFF",
                                                       "#ECECEF", "#F5F5F7"};
        EXPECT_EQ(light, expectedLight) << row.ink.rawValue().toStdString();
        const TarvelInkIdentity::Palette dark = row.ink.resolved(true);
        const TarvelInkIdentity::Palette expectedDark{"#2B2C2D", "#333536", row.dark[0], "#3C3E40", row.dark[1],
                                                      row.dark[2], row.dark[3], "#2B2C2D", "#27292A", "#2B2C2D",
                                                      "#444749", "#3A3C3E"};
        EXPECT_EQ(dark, expectedDark) << row.ink.rawValue().toStdString();
        EXPECT_EQ(TarvelInkIdentity::palettes().at(row.ink).light, light);

        EXPECT_EQ(light.shellSidebarHex, TarvelLightSurfaces::sidebar);
        EXPECT_EQ(dark.paperHex, TarvelDarkSurfaces::paper);
        EXPECT_EQ(dark.surfaceHex, TarvelDarkSurfaces::surface);
        EXPECT_EQ(dark.lineHex, TarvelDarkSurfaces::line);
        EXPECT_EQ(dark.shellSidebarHex, TarvelDarkSurfaces::sidebar);
        EXPECT_EQ(dark.shellSelectedHex, TarvelDarkSurfaces::selected);
        EXPECT_EQ(dark.shellElevatedHex, TarvelDarkSurfaces::elevated);
        for (const QString& hex : {light.paperHex, light.inkHex, light.accentHex, dark.onAccentHex, dark.accentSoftHex}) {
            EXPECT_EQ(hex.size(), 7);
            EXPECT_EQ(hex, hex.toUpper());
        }
    }
    EXPECT_EQ(TarvelInkIdentity(TarvelInkIdentity::graphite).resolved(true).accentHex, "#0A84FF");
}

TEST(TarvelInkIdentityTest, PaletteJSONRoundTripsAndRequiresEveryKey)
{
    const TarvelInkIdentity::Pair pair = TarvelInkIdentity::palettes().at(TarvelInkIdentity::moss);
    const QJsonObject json = pair.toJson();
    EXPECT_EQ(json.keys(), (QStringList{"dark", "light"}));
    EXPECT_EQ(json.value("light").toObject().size(), 12);
    EXPECT_EQ(json.value("light").toObject().value("accentSoftHex").toString(), "#E2F1E5");
    EXPECT_EQ(TarvelInkIdentity::Pair::fromJson(json), pair);
    const QJsonObject reread = QJsonDocument::fromJson(QJsonDocument(json).toJson()).object();
    EXPECT_EQ(TarvelInkIdentity::Pair::fromJson(reread), pair);

    QJsonObject missing = pair.light.toJson();
    missing.remove("shellElevatedHex");
    EXPECT_EQ(TarvelInkIdentity::Palette::fromJson(missing), std::nullopt);
    QJsonObject wrongType = pair.light.toJson();
    wrongType.insert("inkHex", 7);
    EXPECT_EQ(TarvelInkIdentity::Palette::fromJson(wrongType), std::nullopt);
    EXPECT_EQ(TarvelInkIdentity::Pair::fromJson(QJsonObject{{"light", pair.light.toJson()}}), std::nullopt);
}
