#include "Design/TarvelEditorPaperStyle.h"
#include "Design/TarvelThemeColor.h"

#include <gtest/gtest.h>


using namespace cindral;

namespace {

double ratio(const TarvelThemeColor& a, const TarvelThemeColor& b) { return compositedContrastRatio(a, b); }

} // namespace

TEST(TarvelThemeColor, ReadsPaletteTextsLikeTheParser)
{
    struct Case {
        const char* text;
        TarvelThemeColor expected;
    };
    const Case cases[] = {
        {"#FFFFFF", {1, 1, 1, 1}},
        {"FFFFFF", {1, 1, 1, 1}},
        {"##FFFFFF#", {1, 1, 1, 1}},
        {"", {0, 0, 0, 1}},
        {"#", {0, 0, 0, 1}},
        {" #FFFFFF", {0, 0, 0, 1}},
        {"#ABC", {0, 10 / 255.0, 188 / 255.0, 1}},
        {"#AABBCCDD", {0xBB / 255.0, 0xCC / 255.0, 0xDD / 255.0, 1}},
        {"+2b2c2d", {0x2B / 255.0, 0x2C / 255.0, 0x2D / 255.0, 1}},
        {"-FFFFFF", {0, 0, 0, 1}},
        {"#GGGGGG", {0, 0, 0, 1}},
        {"#FFFFFFFFFFFFFFFFF", {0, 0, 0, 1}}, // beyond 64 bits
    };
    for (const Case& c : cases)
        EXPECT_EQ(TarvelThemeColor::fromHex(QString::fromLatin1(c.text)), c.expected) << c.text;
}

TEST(TarvelThemeColor, WritesHexAndCssTexts)
{
    EXPECT_EQ(hexColorString(0.5, 0.5, 0.5), "#808080");
    EXPECT_EQ(hexColorString(1, 0, 0), "#FF0000");
    EXPECT_EQ(hexColorString(1.2, 0, 0), "#1320000");
    EXPECT_EQ(hexColorString(TarvelThemeColor{1, 1, 1, 1}), "#ffffff");
    EXPECT_EQ(hexColorString(TarvelThemeColor{0.5, 1.3, 0, 1}), "#80ff00");
    EXPECT_EQ(rgbaColorString(1, 0.5, 0, 0.25), "rgba(255.0,127.5,0.0,0.25)");
    EXPECT_EQ(rgbaColorString(0.2, 0, 0, 1), "rgba(51.0,0.0,0.0,1.0)");
    // Shortest text that reads back as the same double, not rounded.
    EXPECT_EQ(rgbaColorString(0.01, 0, 0, 1), "rgba(2.5500000000000003,0.0,0.0,1.0)");
    EXPECT_EQ(rgbaColorString(TarvelThemeColor::fromHex("#2B2C2D")), "rgba(43.0,44.0,45.0,1.0)");
}

TEST(TarvelThemeColor, ParsesOnlySixHexDigits)
{
    const RGBComponents grey{0x2B / 255.0, 0x2C / 255.0, 0x2D / 255.0};
    EXPECT_EQ(rgbComponents("#2B2C2D"), grey);
    EXPECT_EQ(rgbComponents("2b2c2d"), grey);
    EXPECT_EQ(rgbComponents("##2B2C2D#"), grey);
    for (const char* bad : {"#ABC", "#AABBCCDD", "#2B2C2G", "", "+2B2C2", " 2B2C2D"})
        EXPECT_FALSE(rgbComponents(QString::fromLatin1(bad))) << bad;
}

TEST(TarvelThemeColor, MeasuresCompositedContrast)
{
    const TarvelThemeColor white{1, 1, 1, 1};
    const TarvelThemeColor black{0, 0, 0, 1};
    EXPECT_DOUBLE_EQ(ratio(black, white), 21);
    EXPECT_DOUBLE_EQ(ratio(TarvelThemeColor{0.3, 0.6, 0.2, 1}, TarvelThemeColor{0.3, 0.6, 0.2, 1}), 1);
    EXPECT_DOUBLE_EQ(ratio(black.withAlpha(0), white), 1);
    // The background's alpha plays no part.
    EXPECT_DOUBLE_EQ(ratio(black, white.withAlpha(0)), 21);
}

TEST(TarvelThemeColor, AdjustsContrastByBisection)
{
    const auto line = TarvelThemeColor::fromHex("#3C3E40");
    const auto paper = TarvelThemeColor::fromHex("#2B2C2D");
    const TarvelThemeColor adjusted = contrastAdjustedAccent(line, paper, 3);
    EXPECT_NEAR(adjusted.red, 0.451, 0.001);
    EXPECT_NEAR(adjusted.green, 0.456, 0.001);
    EXPECT_NEAR(adjusted.blue, 0.462, 0.001);
    EXPECT_EQ(adjusted.alpha, 1);
    EXPECT_GE(ratio(adjusted, paper), 3);
    EXPECT_LT(ratio(adjusted, paper), 3.001);

    // Already legible: returned as it is, alpha kept; snapped: rounded and opaque.
    const TarvelThemeColor translucentBlack{0.001, 0, 0, 0.9};
    const TarvelThemeColor white{1, 1, 1, 1};
    EXPECT_EQ(contrastAdjustedAccent(translucentBlack, white, 3), translucentBlack);
    EXPECT_EQ(contrastAdjustedAccent(translucentBlack, white, 3, true), (TarvelThemeColor{0, 0, 0, 1}));

    // A ratio beyond 21 cannot be met: pure white or pure black.
    EXPECT_EQ(contrastAdjustedAccent(TarvelThemeColor{0.5, 0.5, 0.5, 1}, white, 22), (TarvelThemeColor{0, 0, 0, 1}));
    EXPECT_EQ(contrastAdjustedAccent(TarvelThemeColor{0.5, 0.5, 0.5, 1}, TarvelThemeColor{0, 0, 0, 1}, 22),
              (TarvelThemeColor{1, 1, 1, 1}));
}

TEST(TarvelEditorPaperStyle, ColoursTable)
{
    using P = TarvelEditorPaperStyle;
    struct Row {
        P style;
        TarvelThemeColor paperLight, paperDark, inkLight, inkDark;
    };
    const TarvelThemeColor darkPaper = TarvelThemeColor::fromHex("#2B2C2D");
    const TarvelThemeColor plainInkL{0.11, 0.11, 0.12, 1}, plainInkD{0.96, 0.96, 0.97, 1};
    const TarvelThemeColor warmL{0.14, 0.13, 0.115, 1}, warmD{0.94, 0.925, 0.88, 1};
    const Row rows[] = {
        {P::plain, {1, 1, 1, 1}, darkPaper, plainInkL, plainInkD},
        {P::page, {1, 1, 1, 1}, darkPaper, plainInkL, plainInkD},
        {P::manuscript, {1, 1, 1, 1}, darkPaper, plainInkL, plainInkD},
        {P::legalPad, {1.0, 0.982, 0.82, 1}, {0.145, 0.139, 0.116, 1}, warmL, warmD},
        {P::sepia, {0.965, 0.925, 0.835, 1}, {0.142, 0.118, 0.086, 1}, {0.24, 0.19, 0.13, 1}, {0.92, 0.835, 0.69, 1}},
        {P::eInk, {0.955, 0.955, 0.925, 1}, {0.955, 0.955, 0.925, 1}, {0.09, 0.09, 0.09, 1}, {0.09, 0.09, 0.09, 1}},
        {P::solarized, {0.992, 0.965, 0.831, 1}, {0.0, 0.169, 0.212, 1}, {0.345, 0.431, 0.459, 1},
         {0.933, 0.91, 0.82, 1}},
        {P::flexoki, {1.0, 0.988, 0.941, 1}, {0.063, 0.059, 0.059, 1}, {0.063, 0.059, 0.059, 1},
         {0.807, 0.804, 0.765, 1}},
        {P::trueBlack, {0, 0, 0, 1}, {0, 0, 0, 1}, {0.93, 0.93, 0.93, 1}, {0.93, 0.93, 0.93, 1}},
        {P::draftGrid, {0.973, 0.975, 0.958, 1}, {0.108, 0.109, 0.118, 1}, warmL, warmD},
        {P::fountain, {0.985, 0.982, 0.965, 1}, {0.095, 0.096, 0.103, 1}, warmL, warmD},
        {P::indexCard, {0.992, 0.973, 0.91, 1}, {0.125, 0.12, 0.112, 1}, warmL, warmD},
    };
    ASSERT_EQ(std::size(rows), size_t(P::allCases().size()));
    for (const Row& r : rows) {
        SCOPED_TRACE(r.style.rawValue().toStdString());
        EXPECT_EQ(r.style.paperColor(false), r.paperLight);
        EXPECT_EQ(r.style.paperColor(true), r.paperDark);
        EXPECT_EQ(r.style.textColor(false), r.inkLight);
        EXPECT_EQ(r.style.textColor(true), r.inkDark);
    }
}

TEST(TarvelEditorPaperStyle, SurfaceMovesPaperTowardInk)
{
    using P = TarvelEditorPaperStyle;
    const TarvelThemeColor plainDark = P(P::plain).surfaceColor(true);
    const double r0 = 0x2B / 255.0;
    EXPECT_DOUBLE_EQ(plainDark.red, r0 + (0.96 - r0) * 0.07);
    EXPECT_EQ(P(P::eInk).surfaceColor(false), P(P::eInk).surfaceColor(true));
    EXPECT_DOUBLE_EQ(P(P::eInk).surfaceColor(false).red, 0.955 + (0.09 - 0.955) * 0.045);
    EXPECT_DOUBLE_EQ(P(P::trueBlack).surfaceColor(false).red, 0.93 * 0.11);
    EXPECT_DOUBLE_EQ(P(P::sepia).surfaceColor(false).green, 0.925 + (0.19 - 0.925) * 0.045);
    EXPECT_EQ(P(P::sepia).surfaceColor(false).alpha, 1);
}

TEST(TarvelEditorPaperStyle, NamesTitlesAndNormalisation)
{
    using P = TarvelEditorPaperStyle;
    EXPECT_EQ(P::fromRawValue("eInk"), P(P::eInk));
    EXPECT_FALSE(P::fromRawValue("E-Ink"));
    EXPECT_FALSE(P::fromRawValue("Sepia"));
    EXPECT_EQ(P(P::legalPad).title(), "Ruled");
    EXPECT_EQ(P(P::plain).title(), "Follow Theme");
    QStringList pageThemes, themeSurfaces, keptByNormalising;
    for (P style : P::allCases()) {
        if (style.isPageTheme())
            pageThemes << style.rawValue();
        if (style.usesThemeSurfaces())
            themeSurfaces << style.rawValue();
        if (style.normalized() == style)
            keptByNormalising << style.rawValue();
    }
    EXPECT_EQ(pageThemes, QStringList({"sepia", "eInk", "solarized", "flexoki", "trueBlack"}));
    EXPECT_EQ(themeSurfaces, QStringList({"plain", "page", "manuscript"}));
    EXPECT_EQ(keptByNormalising, QStringList({"plain", "sepia", "eInk", "solarized", "flexoki", "trueBlack"}));
}
