#include "Design/TarvelAppearance.h"
#include "Design/TarvelColorTheme.h"
#include "Design/TarvelEditorAccent.h"
#include "Design/TarvelEditorFont.h"
#include "Design/TarvelEditorPresentationSettings.h"
#include "Design/TarvelEditorTypeSettings.h"
#include "Design/TarvelEditorTypographySnapshot.h"
#include "Design/TarvelInkSetEnvironment.h"
#include "Design/TarvelResolvedEditorTheme.h"
#include "Design/TarvelSurfaceStyle.h"
#include "Design/TarvelThemeColors.h"
#include "Design/TarvelThemeOption.h"

#include <QJsonDocument>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace cindral;

namespace {

using P = TarvelEditorPaperStyle;

// Reads back "rgba(r,g,b,a)" into a colour (channels divided by 255).
TarvelThemeColor parseRgba(const QString& css)
{
    const QStringList parts = css.mid(5, css.size() - 6).split(u',');
    return {parts[0].toDouble() / 255, parts[1].toDouble() / 255, parts[2].toDouble() / 255, parts[3].toDouble()};
}

double ratio(const QString& fg, const QString& bg) { return compositedContrastRatio(parseRgba(fg), parseRgba(bg)); }

} // namespace

TEST(TarvelResolvedEditorTheme, SystemLightKeepsTheSystemColours)
{
    const auto w = TarvelThemeColors::base(TarvelInkSet::system, false, false);
    const auto theme = TarvelResolvedEditorTheme::resolved(TarvelInkSet::system, P::plain, false, false);
    EXPECT_FALSE(theme.isDark);
    EXPECT_EQ(theme.paper, rgbaColorString(w.paper));
    EXPECT_EQ(theme.secondary, rgbaColorString(w.secondary));
    EXPECT_EQ(theme.selectionBackground, rgbaColorString(w.textSelection));
    EXPECT_EQ(theme.inactiveSelectionBackground, rgbaColorString(w.inactiveTextSelection));
    EXPECT_EQ(theme.link, rgbaColorString(contrastAdjustedAccent(w.link, w.paper, 4.5, true)));
    EXPECT_TRUE(theme.active);
    EXPECT_FALSE(theme.pageTintedCode);
}

TEST(TarvelResolvedEditorTheme, DarkAndIncreasedContrastReachTheirRatios)
{
    for (TarvelInkSet ink : {TarvelInkSet(TarvelInkSet::system), TarvelInkSet(TarvelInkSet::rose)}) {
        for (bool high : {false, true}) {
            SCOPED_TRACE(ink.rawValue().toStdString() + (high ? " high" : ""));
            const auto theme = TarvelResolvedEditorTheme::resolved(ink, P::plain, true, high);
            const double l = high ? 7 : 4.5;
            if (ink == TarvelInkSet::system) {
                EXPECT_EQ(theme.paper, "rgba(43.0,44.0,45.0,1.0)");
            }
            EXPECT_TRUE(theme.isDark);
            EXPECT_GE(ratio(theme.text, theme.paper), l);
            EXPECT_GE(ratio(theme.secondary, theme.paper), l);
            EXPECT_GE(ratio(theme.link, theme.paper), l);
            EXPECT_GE(ratio(theme.boundary, theme.paper), 3);
            EXPECT_GE(ratio(theme.accent, theme.paper), 3);
            EXPECT_GE(ratio(theme.onAccent, theme.accent), 4.5);
            if (high) {
                EXPECT_EQ(theme.line, theme.boundary);
            }
            // A selection background either keeps its text legible as it is
            // or became opaque.
            const TarvelThemeColor sel = parseRgba(theme.selectionBackground);
            if (sel.alpha < 1) {
                const TarvelThemeColor paper = parseRgba(theme.paper);
                const TarvelThemeColor over{sel.red * sel.alpha + paper.red * (1 - sel.alpha),
                                            sel.green * sel.alpha + paper.green * (1 - sel.alpha),
                                            sel.blue * sel.alpha + paper.blue * (1 - sel.alpha), 1};
                EXPECT_GE(compositedContrastRatio(parseRgba(theme.selectionText), over), l - 1e-9);
            }
        }
    }
}

TEST(TarvelResolvedEditorTheme, PaperStylesSetDarknessAndTint)
{
    EXPECT_TRUE(TarvelResolvedEditorTheme::resolved(TarvelInkSet::clay, P::trueBlack, false, false).isDark);
    EXPECT_FALSE(TarvelResolvedEditorTheme::resolved(TarvelInkSet::clay, P::eInk, true, false).isDark);
    for (P page : P::allCases()) {
        const auto theme = TarvelResolvedEditorTheme::resolved(TarvelInkSet::indigo, page, false, false);
        EXPECT_EQ(theme.pageTintedCode, !page.usesThemeSurfaces()) << page.rawValue().toStdString();
        if (!page.usesThemeSurfaces()) {
            EXPECT_EQ(theme.paper, rgbaColorString(page.paperColor(false)));
            EXPECT_EQ(theme.surface, rgbaColorString(page.surfaceColor(false)));
        }
    }
}

TEST(TarvelResolvedEditorTheme, JsonRoundTripAndStrictDecoding)
{
    const auto theme = TarvelResolvedEditorTheme::resolved(TarvelInkSet::moss, P::sepia, true, true);
    const QString json = theme.jsonString();
    EXPECT_TRUE(json.startsWith(QStringLiteral("{\"isDark\":true,\"paper\":\"rgba(")));
    EXPECT_TRUE(json.endsWith(QStringLiteral(",\"active\":true,\"pageTintedCode\":true}")));
    const QJsonObject object = QJsonDocument::fromJson(json.toUtf8()).object();
    EXPECT_EQ(object.size(), 16);
    EXPECT_EQ(TarvelResolvedEditorTheme::fromJson(object), theme);
    EXPECT_EQ(TarvelResolvedEditorTheme::fromJson(theme.toJson()), theme);

    QJsonObject extra = object;
    extra.insert(QStringLiteral("unknown"), 1);
    EXPECT_EQ(TarvelResolvedEditorTheme::fromJson(extra), theme);
    QJsonObject missing = object;
    missing.remove(QStringLiteral("pageTintedCode"));
    EXPECT_FALSE(TarvelResolvedEditorTheme::fromJson(missing));
    QJsonObject wrongType = object;
    wrongType.insert(QStringLiteral("paper"), true);
    EXPECT_FALSE(TarvelResolvedEditorTheme::fromJson(wrongType));
}

TEST(TarvelThemeOption, MatchesPairsThroughTheNormalisedPaper)
{
    struct Case {
        TarvelInkSet ink;
        P paper;
        std::optional<TarvelThemeOption> option;
        P normalized;
    };
    const Case cases[] = {
        {TarvelInkSet::graphite, P::eInk, TarvelThemeOption::eInk, P::eInk},
        {TarvelInkSet::graphite, P::trueBlack, TarvelThemeOption::trueBlack, P::trueBlack},
        {TarvelInkSet::clay, P::solarized, std::nullopt, P::solarized},
        {TarvelInkSet::indigo, P::legalPad, TarvelThemeOption::indigo, P::plain},
        {TarvelInkSet::system, P::manuscript, TarvelThemeOption::system, P::plain},
    };
    for (const Case& c : cases) {
        const auto match = matchingThemeOption(c.ink, c.paper);
        EXPECT_EQ(match.option, c.option) << c.paper.rawValue().toStdString();
        EXPECT_EQ(match.paperStyle, c.normalized);
    }
    for (TarvelThemeOption option : allCases<TarvelThemeOption>()) {
        const auto [ink, paper] = inkSetAndPaperStyle(option);
        EXPECT_EQ(matchingThemeOption(ink, paper).option, option);
    }
    EXPECT_EQ(title(TarvelThemeOption::system), "Follow system");
}

TEST(ThemeChoices, RawValuesReadExactly)
{
    EXPECT_EQ(fromRawValue<TarvelAppearance>("dark", TarvelAppearance::system), TarvelAppearance::dark);
    EXPECT_EQ(fromRawValue<TarvelAppearance>("Dark", TarvelAppearance::system), TarvelAppearance::system);
    EXPECT_EQ(title(TarvelAppearance::system), "Follow System");
    EXPECT_EQ(fromRawValue<TarvelColorTheme>("plum", TarvelColorTheme::blue), TarvelColorTheme::plum);
    EXPECT_EQ(fromRawValue<TarvelColorTheme>("Plum", TarvelColorTheme::blue), TarvelColorTheme::blue);
    const auto themes = allCases<TarvelColorTheme>();
    ASSERT_EQ(themes.size(), 22);
    EXPECT_EQ(themes.first(), TarvelColorTheme::blue);
    EXPECT_EQ(themes.last(), TarvelColorTheme::cocoa);
    EXPECT_EQ(rawValue(TarvelColorTheme::cocoa), "cocoa");
    EXPECT_EQ(standardColor(TarvelEditorAccent::amber), TarvelThemeColor::fromHex("#FFCC00"));
    EXPECT_EQ(nativeColor(TarvelEditorAccent::amber), (TarvelThemeColor{1.0, 0.701, 0.251, 1}));
    EXPECT_EQ(nativeColor(TarvelEditorAccent::graphite), standardColor(TarvelEditorAccent::graphite));
}

TEST(TarvelEditorPresentationSettings, ReadsStoredChoicesWithDefaults)
{
    QTemporaryDir dir;
    QSettings settings(dir.filePath("prefs.ini"), QSettings::IniFormat);
    EXPECT_EQ(TarvelEditorPresentationSettings::fromSettings(settings), TarvelEditorPresentationSettings::standard());
    EXPECT_EQ(TarvelEditorPresentationSettings::standard().mediaChrome, TarvelMediaChrome::minimal);
    EXPECT_EQ(TarvelEditorPresentationSettings::standard().completedTaskTreatment,
              TarvelCompletedTaskTreatment::faded);

    settings.setValue("tarvel.editor.headingScale", "generous");
    settings.setValue("tarvel.editor.mediaChrome", "Standard");
    settings.setValue("tarvel.editor.linkTreatment", "emphasized");
    settings.setValue("tarvel.editor.completedTaskTreatment", "hidden");
    settings.setValue("tarvel.editor.tableDensity", "");
    settings.setValue("tarvel.editor.tableStriping", true);
    settings.setValue("tarvel.editor.codeWrapping", false);
    const auto read = TarvelEditorPresentationSettings::fromSettings(settings);
    EXPECT_EQ(read.headingScale, TarvelHeadingScale::generous);
    EXPECT_EQ(read.mediaChrome, TarvelMediaChrome::minimal);
    EXPECT_EQ(read.linkTreatment, TarvelLinkTreatment::emphasized);
    EXPECT_EQ(read.completedTaskTreatment, TarvelCompletedTaskTreatment::hidden);
    EXPECT_EQ(read.tableDensity, TarvelTableDensity::comfortable);
    EXPECT_TRUE(read.tableStriping);
    EXPECT_FALSE(read.codeWrapping);

    TarvelEditorPresentationSettings striped = TarvelEditorPresentationSettings::standard();
    striped.tableStriping = true;
    EXPECT_NE(striped, TarvelEditorPresentationSettings::standard());
    QSettings roundTrip(dir.filePath("round.ini"), QSettings::IniFormat);
    read.writeTo(roundTrip);
    EXPECT_EQ(TarvelEditorPresentationSettings::fromSettings(roundTrip), read);
    EXPECT_EQ(read.toPageJson().value("headingScale").toString(), "generous");
}

TEST(TarvelFormatToolbarPreference, DerivedFromTheTwoFlags)
{
    EXPECT_EQ(formatToolbarPreference(false, true), TarvelFormatToolbarPreference::hidden);
    EXPECT_EQ(formatToolbarPreference(false, false), TarvelFormatToolbarPreference::hidden);
    EXPECT_EQ(formatToolbarPreference(true, true), TarvelFormatToolbarPreference::collapsesWhileTyping);
    EXPECT_EQ(formatToolbarPreference(true, false), TarvelFormatToolbarPreference::shown);
    EXPECT_EQ(title(TarvelFormatToolbarPreference::collapsesWhileTyping), "Shown, collapses while typing");
}

TEST(TarvelEditorTypography, SnapshotJsonAndLineWidths)
{
    const TarvelEditorTypographySnapshot snapshot{"georgia", 17, 0.2, 4, 760};
    EXPECT_EQ(TarvelEditorTypographySnapshot::fromJson(snapshot.toJson()), snapshot);
    QJsonObject extra = snapshot.toJson();
    extra.insert("extra", "x");
    EXPECT_EQ(TarvelEditorTypographySnapshot::fromJson(extra), snapshot);
    QJsonObject missing = snapshot.toJson();
    missing.remove("lineWidth");
    EXPECT_FALSE(TarvelEditorTypographySnapshot::fromJson(missing));
    QJsonObject wrong = snapshot.toJson();
    wrong.insert("fontSize", "17");
    EXPECT_FALSE(TarvelEditorTypographySnapshot::fromJson(wrong));
    TarvelEditorTypographySnapshot other = snapshot;
    other.fontRawValue = "menlo";
    EXPECT_NE(other, snapshot);

    EXPECT_EQ(TarvelEditorTypeSettings::migratedLineWidth(980), 900);
    EXPECT_EQ(TarvelEditorTypeSettings::migratedLineWidth(900.0005), 760);
    EXPECT_EQ(TarvelEditorTypeSettings::migratedLineWidth(700), 700);
    EXPECT_EQ(TarvelEditorTypeSettings{}.lineCharacters(), 76);
    EXPECT_EQ((TarvelEditorTypeSettings{0, 0, 0}).lineCharacters(), 0);
    EXPECT_EQ(TarvelEditorTypeSettings{}.toPageJson().value("lineCharacters").toDouble(), 76);
}

TEST(TarvelEditorFont, StacksAndNames)
{
    EXPECT_EQ(cssFontFamily(TarvelEditorFont::serif), "New York, Georgia, serif");
    EXPECT_EQ(cssFontFamily(TarvelEditorFont::newYork), R"("New York", "Iowan Old Style", Georgia, serif)");
    EXPECT_EQ(cssFontFamily(TarvelEditorFont::mono), cssFontFamily(TarvelEditorFont::sfMono));
    EXPECT_EQ(title(TarvelEditorFont::mono), "Mono Default");
    EXPECT_EQ(allCases<TarvelEditorFont>().size(), 14);
    EXPECT_EQ(nativeFontNames(TarvelEditorFont::courier),
              QStringList({"CourierPrime-Regular", "CourierNewPSMT", "Courier New", "Courier"}));
    EXPECT_TRUE(nativeFontNames(TarvelEditorFont::system).isEmpty());
}

TEST(TarvelInkSetEnvironment, DecidesDarkAndAdaptsToPagePapers)
{
    using A = TarvelAppearance;
    EXPECT_TRUE(TarvelInkSetEnvironment::decideDark(A::light, false, P::trueBlack, false));
    EXPECT_FALSE(TarvelInkSetEnvironment::decideDark(A::dark, true, P::eInk, true));
    EXPECT_TRUE(TarvelInkSetEnvironment::decideDark(A::light, true, P::plain, false));
    EXPECT_TRUE(TarvelInkSetEnvironment::decideDark(A::system, std::nullopt, P::plain, true));
    EXPECT_FALSE(TarvelInkSetEnvironment::decideDark(A::system, std::nullopt, P::plain, false));
    EXPECT_TRUE(TarvelInkSetEnvironment::decideDark(A::dark, std::nullopt, P::plain, false));

    for (P page : {P::plain, P::page, P::manuscript, P::legalPad, P::draftGrid, P::fountain, P::indexCard}) {
        const auto env = TarvelInkSetEnvironment::resolve(TarvelInkSet::moss, A::dark, std::nullopt, page, false, false);
        EXPECT_EQ(env.inkSet, TarvelInkSet(TarvelInkSet::moss).resolvedInkSet(true, false));
        EXPECT_FALSE(env.inkSet.isPageTheme);
    }
    const auto sepia = TarvelInkSetEnvironment::resolve(TarvelInkSet::moss, A::light, std::nullopt, P::sepia, false, true);
    EXPECT_TRUE(sepia.inkSet.isPageTheme);
    EXPECT_EQ(sepia.inkSet.id, TarvelInkSet(TarvelInkSet::moss));
    EXPECT_EQ(sepia.inkSet.name, "Moss");
    EXPECT_EQ(sepia.inkSet.roles, TarvelThemeColors::resolved(TarvelInkSet::moss, P::sepia, false, true));
    EXPECT_EQ(sepia.inkSet.palette.paperHex, hexColorString(sepia.inkSet.roles.paper.red,
                                                            sepia.inkSet.roles.paper.green,
                                                            sepia.inkSet.roles.paper.blue));
    const auto black = TarvelInkSetEnvironment::resolve(TarvelInkSet::clay, A::light, false, P::trueBlack, false, false);
    EXPECT_TRUE(black.isDark);
}

TEST(TarvelSurfaceStyle, ColoursByRole)
{
    const InkSet ink = TarvelInkSet(TarvelInkSet::clay).resolvedInkSet(false, false);
    auto style = [&](TarvelSurfaceRole role) { return TarvelSurfaceStyle{ink, role, 8, true}; };
    EXPECT_EQ(style(TarvelSurfaceRole::raised).fillColor(), TarvelThemeColor::fromHex(ink.palette.shellElevatedHex));
    EXPECT_EQ(style(TarvelSurfaceRole::raised).borderColor(), TarvelThemeColor::fromHex(ink.palette.lineHex));
    EXPECT_EQ(style(TarvelSurfaceRole::canvas).fillColor(), ink.roles.paper);
    EXPECT_EQ(style(TarvelSurfaceRole::canvas).borderColor().alpha, 0);
    EXPECT_EQ(style(TarvelSurfaceRole::subtle).borderColor().alpha, 0);
    EXPECT_EQ(style(TarvelSurfaceRole::selected).fillColor(), ink.roles.inactiveSelection);
    EXPECT_DOUBLE_EQ(style(TarvelSurfaceRole::selected).borderColor().alpha, ink.roles.accent.alpha * 0.22);
    EXPECT_DOUBLE_EQ(style(TarvelSurfaceRole::subtle).fillColor().alpha, ink.roles.line.alpha * 0.08);
    EXPECT_EQ(style(TarvelSurfaceRole::overlay).fillColor(), ink.roles.surface);

    const InkSet high = TarvelInkSet(TarvelInkSet::clay).resolvedInkSet(false, true);
    EXPECT_EQ((TarvelSurfaceStyle{high, TarvelSurfaceRole::raised, 0, true}).borderColor(), high.roles.boundary);
}
