#include "Design/TarvelEditorPaperStyle.h"

#include "Design/TarvelInkIdentity.h"

namespace cindral {

namespace {

TarvelThemeColor rgb(double r, double g, double b) { return {r, g, b, 1}; }
TarvelThemeColor grey(double w) { return {w, w, w, 1}; }

} // namespace

std::optional<TarvelEditorPaperStyle> TarvelEditorPaperStyle::fromRawValue(const QString& rawValue)
{
    for (TarvelEditorPaperStyle style : allCases()) {
        if (style.rawValue() == rawValue)
            return style;
    }
    return std::nullopt;
}

QString TarvelEditorPaperStyle::rawValue() const
{
    switch (m_value) {
    case plain: return QStringLiteral("plain");
    case page: return QStringLiteral("page");
    case manuscript: return QStringLiteral("manuscript");
    case legalPad: return QStringLiteral("legalPad");
    case sepia: return QStringLiteral("sepia");
    case eInk: return QStringLiteral("eInk");
    case solarized: return QStringLiteral("solarized");
    case flexoki: return QStringLiteral("flexoki");
    case trueBlack: return QStringLiteral("trueBlack");
    case draftGrid: return QStringLiteral("draftGrid");
    case fountain: return QStringLiteral("fountain");
    case indexCard: return QStringLiteral("indexCard");
    }
    return {};
}

QList<TarvelEditorPaperStyle> TarvelEditorPaperStyle::allCases()
{
    return {plain, page, manuscript, legalPad, sepia, eInk, solarized, flexoki, trueBlack, draftGrid, fountain,
            indexCard};
}

QString TarvelEditorPaperStyle::title() const
{
    switch (m_value) {
    case plain: return QStringLiteral("Follow Theme");
    case page: return QStringLiteral("Page");
    case manuscript: return QStringLiteral("Manuscript");
    case legalPad: return QStringLiteral("Ruled");
    case sepia: return QStringLiteral("Sepia");
    case eInk: return QStringLiteral("E-Ink");
    case solarized: return QStringLiteral("Solarized");
    case flexoki: return QStringLiteral("Flexoki");
    case trueBlack: return QStringLiteral("True Black");
    case draftGrid: return QStringLiteral("Draft Grid");
    case fountain: return QStringLiteral("Fountain");
    case indexCard: return QStringLiteral("Index Card");
    }
    return {};
}

bool TarvelEditorPaperStyle::isPageTheme() const
{
    return m_value == sepia || m_value == eInk || m_value == solarized || m_value == flexoki || m_value == trueBlack;
}

TarvelEditorPaperStyle TarvelEditorPaperStyle::normalized() const
{
    return isPageTheme() ? *this : TarvelEditorPaperStyle(plain);
}

bool TarvelEditorPaperStyle::effectiveDark(bool isDark) const
{
    if (m_value == trueBlack)
        return true;
    if (m_value == eInk)
        return false;
    return isDark;
}

// The fixed components are calibrated RGB; here they are taken as sRGB, the
// nearest device-independent space this platform has.
TarvelThemeColor TarvelEditorPaperStyle::paperColor(bool isDark) const
{
    switch (m_value) {
    case plain:
    case page:
    case manuscript:
        return isDark ? TarvelThemeColor::fromHex(TarvelDarkSurfaces::paper) : grey(1);
    case legalPad: return isDark ? rgb(0.145, 0.139, 0.116) : rgb(1.0, 0.982, 0.82);
    case sepia: return isDark ? rgb(0.142, 0.118, 0.086) : rgb(0.965, 0.925, 0.835);
    case eInk: return rgb(0.955, 0.955, 0.925);
    case solarized: return isDark ? rgb(0.0, 0.169, 0.212) : rgb(0.992, 0.965, 0.831);
    case flexoki: return isDark ? rgb(0.063, 0.059, 0.059) : rgb(1.0, 0.988, 0.941);
    case trueBlack: return grey(0);
    case draftGrid: return isDark ? rgb(0.108, 0.109, 0.118) : rgb(0.973, 0.975, 0.958);
    case fountain: return isDark ? rgb(0.095, 0.096, 0.103) : rgb(0.985, 0.982, 0.965);
    case indexCard: return isDark ? rgb(0.125, 0.12, 0.112) : rgb(0.992, 0.973, 0.91);
    }
    return grey(1);
}

TarvelThemeColor TarvelEditorPaperStyle::textColor(bool isDark) const
{
    switch (m_value) {
    case plain:
    case page:
    case manuscript:
        return isDark ? rgb(0.96, 0.96, 0.97) : rgb(0.11, 0.11, 0.12);
    case legalPad:
    case draftGrid:
    case fountain:
    case indexCard:
        return isDark ? rgb(0.94, 0.925, 0.88) : rgb(0.14, 0.13, 0.115);
    case sepia: return isDark ? rgb(0.92, 0.835, 0.69) : rgb(0.24, 0.19, 0.13);
    case eInk: return grey(0.09);
    case solarized: return isDark ? rgb(0.933, 0.91, 0.82) : rgb(0.345, 0.431, 0.459);
    case flexoki: return isDark ? rgb(0.807, 0.804, 0.765) : rgb(0.063, 0.059, 0.059);
    case trueBlack: return grey(0.93);
    }
    return grey(0);
}

TarvelThemeColor TarvelEditorPaperStyle::surfaceColor(bool isDark) const
{
    const TarvelThemeColor paper = paperColor(isDark);
    const TarvelThemeColor ink = textColor(isDark);
    double f = isDark ? 0.07 : 0.045;
    if (m_value == eInk)
        f = 0.045;
    else if (m_value == trueBlack)
        f = 0.11;
    return {paper.red + (ink.red - paper.red) * f, paper.green + (ink.green - paper.green) * f,
            paper.blue + (ink.blue - paper.blue) * f, 1};
}

} // namespace cindral
