#include "Design/InkSet.h"
#include "Design/TarvelInkIdentity.h"
#include "Design/TarvelSystemColors.h"
#include "Design/TarvelThemeColors.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

using P = TarvelEditorPaperStyle;

TarvelThemeColor hex(const char* text) { return TarvelThemeColor::fromHex(QString::fromLatin1(text)); }
double ratio(const TarvelThemeColor& a, const TarvelThemeColor& b) { return compositedContrastRatio(a, b); }

const QList<TarvelInkSet> kNamedInks = {TarvelInkSet::clay, TarvelInkSet::indigo, TarvelInkSet::moss,
                                        TarvelInkSet::graphite, TarvelInkSet::rose, TarvelInkSet::marigold};

} // namespace

TEST(TarvelThemeColors, SystemLightIsTheSystemTableWithTheLightSidebar)
{
    const TarvelSystemColors s = TarvelSystemColors::current(false, false);
    const TarvelThemeColors r = TarvelThemeColors::base(TarvelInkSet::system, false, false);
    EXPECT_EQ(r.paper, s.textBackgroundColor);
    EXPECT_EQ(r.text, s.textColor);
    EXPECT_EQ(r.label, s.labelColor);
    EXPECT_EQ(r.secondary, s.secondaryLabelColor);
    EXPECT_EQ(r.line, s.separatorColor);
    EXPECT_EQ(r.accent, s.controlAccentColor);
    EXPECT_EQ(r.app, s.windowBackgroundColor);
    EXPECT_EQ(r.textSelection, s.selectedTextBackgroundColor);
    EXPECT_EQ(r.inactiveSelectionText, s.unemphasizedSelectedTextColor);
    EXPECT_EQ(r.sidebar, hex("#EDEDED"));
}

TEST(TarvelThemeColors, SystemDarkUsesTheDarkSurfaces)
{
    for (bool high : {false, true}) {
        SCOPED_TRACE(high);
        const TarvelThemeColors r = TarvelThemeColors::base(TarvelInkSet::system, true, high);
        EXPECT_EQ(r.paper, hex("#2B2C2D"));
        EXPECT_EQ(r.app, hex("#2B2C2D"));
        EXPECT_EQ(r.list, hex("#2B2C2D"));
        EXPECT_EQ(r.sidebar, hex("#27292A"));
        EXPECT_EQ(r.surface, hex("#333536"));
        EXPECT_EQ(r.elevated, hex("#3A3C3E"));
        EXPECT_EQ(r.accentSoft, hex("#444749"));
        EXPECT_EQ(r.inactiveSelection, hex("#444749"));
        EXPECT_NEAR(r.boundary.red, 0.451, 0.001);
        EXPECT_NEAR(r.boundary.green, 0.456, 0.001);
        EXPECT_NEAR(r.boundary.blue, 0.462, 0.001);
        EXPECT_EQ(r.line, high ? r.boundary : hex("#3C3E40"));
    }
}

TEST(TarvelThemeColors, NamedInksComeFromTheirPalettesAndStayLegible)
{
    for (TarvelInkSet ink : kNamedInks) {
        for (bool dark : {false, true}) {
            for (bool high : {false, true}) {
                SCOPED_TRACE(QStringLiteral("%1 dark=%2 high=%3").arg(ink.rawValue()).arg(dark).arg(high).toStdString());
                const auto palette = TarvelInkIdentity::fromRawValue(ink.rawValue())->resolved(dark);
                const TarvelThemeColors r = TarvelThemeColors::base(ink, dark, high);
                const double t = high ? 7 : 4.5;
                EXPECT_EQ(r.paper, TarvelThemeColor::fromHex(palette.paperHex));
                EXPECT_EQ(r.elevated, TarvelThemeColor::fromHex(palette.shellElevatedHex));
                EXPECT_EQ(r.sidebar, TarvelThemeColor::fromHex(palette.shellSidebarHex));
                EXPECT_EQ(r.accentSoft, TarvelThemeColor::fromHex(palette.accentSoftHex));
                EXPECT_EQ(r.inactiveSelection, TarvelThemeColor::fromHex(palette.shellSelectedHex));
                EXPECT_GE(ratio(r.text, r.paper), t);
                EXPECT_GE(ratio(r.label, r.sidebar), t);
                EXPECT_GE(ratio(r.secondary, r.sidebar), t);
                EXPECT_GE(ratio(r.tertiary, r.sidebar), t);
                EXPECT_GE(ratio(r.link, r.paper), t);
                EXPECT_GE(ratio(r.selectionText, r.accentSoft), t);
                EXPECT_GE(ratio(r.inactiveSelectionText, r.inactiveSelection), t);
                EXPECT_GE(ratio(r.accent, r.paper), 3);
                EXPECT_GE(ratio(r.boundary, r.paper), 3);
                EXPECT_GE(ratio(r.onAccent, r.accent), 4.5);
                EXPECT_EQ(r.line, high ? r.boundary : TarvelThemeColor::fromHex(palette.lineHex));
                EXPECT_EQ(r.textSelection, r.selection);
                EXPECT_EQ(r.selection, r.accentSoft);
                EXPECT_EQ(r.textSelectionText, r.selectionText);
                EXPECT_EQ(r.inactiveTextSelection, r.inactiveSelection);
            }
        }
    }
    // Accent and boundary only need 3 even with increased contrast: an
    // accent that already reaches 3 stays as the palette gives it.
    const auto graphite = TarvelInkIdentity(TarvelInkIdentity::graphite).resolved(false);
    const TarvelThemeColor accent = TarvelThemeColor::fromHex(graphite.accentHex);
    ASSERT_GE(ratio(accent, TarvelThemeColor::fromHex(graphite.paperHex)), 3);
    EXPECT_EQ(TarvelThemeColors::base(TarvelInkSet::graphite, false, true).accent, accent);
}

TEST(TarvelThemeColors, PageThemesTintTheWholeWindow)
{
    for (TarvelInkSet ink : {TarvelInkSet(TarvelInkSet::system), TarvelInkSet(TarvelInkSet::clay)}) {
        for (P page : {P::sepia, P::eInk, P::solarized, P::flexoki, P::trueBlack}) {
            for (bool dark : {false, true}) {
                for (bool high : {false, true}) {
                    SCOPED_TRACE(QStringLiteral("%1 %2 dark=%3 high=%4")
                                     .arg(ink.rawValue(), page.rawValue())
                                     .arg(dark)
                                     .arg(high)
                                     .toStdString());
                    const bool effective = page.effectiveDark(dark);
                    const TarvelThemeColors r = TarvelThemeColors::resolved(ink, page, dark, high);
                    const TarvelThemeColors b = TarvelThemeColors::base(ink, effective, high);
                    const TarvelThemeColor surface = page.surfaceColor(effective);
                    EXPECT_EQ(r.paper, page.paperColor(effective));
                    EXPECT_EQ(r.app, r.paper);
                    EXPECT_EQ(r.list, r.paper);
                    EXPECT_EQ(r.label, r.text);
                    EXPECT_EQ(r.tertiary, r.secondary);
                    EXPECT_EQ(r.boundary, r.line);
                    for (const TarvelThemeColor& c :
                         {r.selection, r.inactiveSelection, r.accentSoft, r.sidebar, r.elevated, r.surface})
                        EXPECT_EQ(c, surface);
                    EXPECT_EQ(r.textSelection, b.textSelection);
                    EXPECT_EQ(r.textSelectionText, b.textSelectionText);
                    EXPECT_EQ(r.inactiveTextSelection, b.inactiveTextSelection);
                    const double t = high ? 7 : 4.5;
                    EXPECT_GE(ratio(r.text, surface), t);
                    EXPECT_GE(ratio(r.onAccent, r.accent), t);
                }
            }
        }
    }
    // trueBlack asked for in light is the dark derivation; eInk in dark the light one.
    EXPECT_EQ(TarvelThemeColors::pageThemed(TarvelInkSet::moss, P::trueBlack, false, false),
              TarvelThemeColors::pageThemed(TarvelInkSet::moss, P::trueBlack, true, false));
    EXPECT_EQ(TarvelThemeColors::pageThemed(TarvelInkSet::moss, P::eInk, true, false),
              TarvelThemeColors::pageThemed(TarvelInkSet::moss, P::eInk, false, false));
}

TEST(TarvelThemeColors, PapersThatFollowTheThemeGiveTheBaseColours)
{
    for (P page : {P::plain, P::page, P::manuscript, P::legalPad, P::draftGrid, P::fountain, P::indexCard})
        EXPECT_EQ(TarvelThemeColors::resolved(TarvelInkSet::rose, page, true, false),
                  TarvelThemeColors::base(TarvelInkSet::rose, true, false))
            << page.rawValue().toStdString();
}

TEST(TarvelThemeColors, MemoisesPageThemesOfNamedInksOnly)
{
    const int before = TarvelThemeColors::pageMemoCount();
    TarvelThemeColors::resolved(TarvelInkSet::system, P::sepia, false, false);
    TarvelThemeColors::resolved(TarvelInkSet::indigo, P::plain, false, false);
    EXPECT_EQ(TarvelThemeColors::pageMemoCount(), before);
    const TarvelThemeColors first = TarvelThemeColors::resolved(TarvelInkSet::marigold, P::flexoki, true, true);
    EXPECT_EQ(TarvelThemeColors::pageMemoCount(), before + 1);
    EXPECT_EQ(TarvelThemeColors::resolved(TarvelInkSet::marigold, P::flexoki, true, true), first);
    EXPECT_EQ(TarvelThemeColors::pageMemoCount(), before + 1);
}

TEST(TarvelInkSet, SelectionNamesAndPairs)
{
    EXPECT_EQ(TarvelInkSet(TarvelInkSet::graphite).displayName(), "Graphite");
    EXPECT_EQ(TarvelInkSet(TarvelInkSet::system).displayName(), "System");
    EXPECT_FALSE(TarvelInkSet::fromRawValue("Graphite"));
    EXPECT_FALSE(TarvelInkSet::fromRawValue("System"));
    EXPECT_EQ(TarvelInkSet::fromRawValue("moss"), TarvelInkSet(TarvelInkSet::moss));
    const auto& pairs = TarvelInkSet::identityPairs();
    EXPECT_EQ(pairs.size(), 6u);
    EXPECT_FALSE(pairs.contains(TarvelInkSet::system));
    EXPECT_EQ(TarvelInkSet(TarvelInkSet::indigo).resolvedInkSet(true, false).palette,
              TarvelInkIdentity(TarvelInkIdentity::indigo).resolved(true));
}

TEST(TarvelInkSet, ResolverMemoisesNamedInksAndRebuildsSystem)
{
    const int before = TarvelInkSet::resolvedInkMemoCount();
    for (int i = 0; i < 3; ++i)
        TarvelInkSet(TarvelInkSet::system).resolvedInkSet(i % 2, false);
    EXPECT_EQ(TarvelInkSet::resolvedInkMemoCount(), before);

    const InkSet clay = TarvelInkSet(TarvelInkSet::clay).resolvedInkSet(true, false);
    const int afterOne = TarvelInkSet::resolvedInkMemoCount();
    EXPECT_LE(afterOne, before + 1);
    EXPECT_EQ(TarvelInkSet(TarvelInkSet::clay).resolvedInkSet(true, false), clay);
    EXPECT_EQ(TarvelInkSet::resolvedInkMemoCount(), afterOne);
    TarvelInkSet(TarvelInkSet::clay).resolvedInkSet(true, true);
    EXPECT_GE(TarvelInkSet::resolvedInkMemoCount(), afterOne);
    EXPECT_EQ(clay, TarvelInkSet(TarvelInkSet::clay).makeInkSet(true, false));
    EXPECT_FALSE(clay.isPageTheme);
    EXPECT_EQ(clay.name, "Clay");
    EXPECT_EQ(clay.id, TarvelInkSet(TarvelInkSet::clay));
}

TEST(TarvelInkSet, SystemPaletteComesFromTheRoles)
{
    for (bool dark : {false, true}) {
        const InkSet set = TarvelInkSet(TarvelInkSet::system).makeInkSet(dark, false);
        const TarvelThemeColors& r = set.roles;
        auto h = [](const TarvelThemeColor& c) { return hexColorString(c.red, c.green, c.blue); };
        EXPECT_EQ(set.palette.paperHex, h(r.paper));
        EXPECT_EQ(set.palette.lineHex, h(r.line)); // alpha dropped
        EXPECT_EQ(set.palette.shellSelectedHex, h(r.inactiveSelection));
        EXPECT_EQ(set.palette.shellElevatedHex, h(r.elevated));
        EXPECT_EQ(set.name, "System");
    }
    EXPECT_EQ(TarvelInkSet(TarvelInkSet::system).makeInkSet(true, false).palette.paperHex, "#2B2C2D");
    EXPECT_NE(TarvelInkSet(TarvelInkSet::system).makeInkSet(false, false).palette,
              TarvelInkSet(TarvelInkSet::system).makeInkSet(true, false).palette);
}

TEST(TarvelInkSet, PageInkSetReplacesPaperInkAndSurface)
{
    const TarvelInkSet moss(TarvelInkSet::moss);
    for (P page : {P::plain, P::page, P::manuscript})
        EXPECT_EQ(moss.pageInkSet(page, true, false), moss.resolvedInkSet(true, false));

    const InkSet sepia = moss.pageInkSet(P::sepia, false, false);
    EXPECT_EQ(sepia.roles.paper, P(P::sepia).paperColor(false));
    EXPECT_EQ(sepia.roles.text, sepia.roles.label);
    EXPECT_EQ(sepia.roles.text, sepia.roles.secondary);
    EXPECT_EQ(sepia.roles.text, sepia.roles.tertiary);
    EXPECT_EQ(sepia.roles.surface, sepia.roles.elevated);
    EXPECT_GE(ratio(sepia.roles.text, sepia.roles.paper), 4.5);
    EXPECT_GE(ratio(sepia.roles.accent, sepia.roles.paper), 3);
    EXPECT_FALSE(sepia.isPageTheme);
    EXPECT_EQ(sepia.palette, moss.resolvedInkSet(false, false).palette);

    // trueBlack builds on the dark base set even when light is asked for.
    const InkSet black = moss.pageInkSet(P::trueBlack, false, false);
    EXPECT_EQ(black.roles.link, moss.resolvedInkSet(true, false).roles.link);
    const InkSet eInk = moss.pageInkSet(P::eInk, true, false);
    EXPECT_EQ(eInk.roles.link, moss.resolvedInkSet(false, false).roles.link);

    // Text reaches 4.5 on every paper; an ink that already does is kept.
    for (P page : P::allCases()) {
        if (page.usesThemeSurfaces())
            continue;
        for (bool dark : {false, true}) {
            const InkSet set = moss.pageInkSet(page, dark, false);
            const TarvelThemeColor ink = page.textColor(dark);
            EXPECT_GE(ratio(set.roles.text, page.paperColor(dark)), 4.5) << page.rawValue().toStdString();
            if (ratio(ink, page.paperColor(dark)) >= 4.5) {
                EXPECT_EQ(set.roles.text, ink) << page.rawValue().toStdString();
            }
        }
    }
}
