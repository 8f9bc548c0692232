#include "Design/TarvelThemeColors.h"

#include "Design/TarvelInkIdentity.h"
#include "Design/TarvelSystemColors.h"

#include <QMutex>

#include <map>
#include <tuple>

namespace cindral {

namespace {

TarvelThemeColor hex(const QString& text) { return TarvelThemeColor::fromHex(text); }

TarvelThemeColor adjusted(const TarvelThemeColor& c, const TarvelThemeColor& against, double ratio)
{
    return contrastAdjustedAccent(c, against, ratio, false);
}

// Adjusted first against the page paper, then the result against the surface.
TarvelThemeColor adjustedOnPage(const TarvelThemeColor& c, const TarvelThemeColor& paper,
                                const TarvelThemeColor& surface, double ratio)
{
    return adjusted(adjusted(c, paper, ratio), surface, ratio);
}

TarvelThemeColors systemRoles(bool dark, bool high)
{
    const TarvelSystemColors s = TarvelSystemColors::current(dark, high);
    TarvelThemeColors r;
    r.paper = s.textBackgroundColor;
    r.text = s.textColor;
    r.label = s.labelColor;
    r.secondary = s.secondaryLabelColor;
    r.tertiary = s.tertiaryLabelColor;
    r.surface = s.controlBackgroundColor;
    r.line = s.separatorColor;
    r.accent = s.controlAccentColor;
    r.accentSoft = s.unemphasizedSelectedContentBackgroundColor;
    r.onAccent = s.alternateSelectedControlTextColor;
    r.boundary = s.separatorColor;
    r.app = s.windowBackgroundColor;
    r.sidebar = s.windowBackgroundColor;
    r.list = s.textBackgroundColor;
    r.elevated = s.controlBackgroundColor;
    r.link = s.linkColor;
    r.selection = s.selectedContentBackgroundColor;
    r.selectionText = s.alternateSelectedControlTextColor;
    r.inactiveSelection = s.unemphasizedSelectedContentBackgroundColor;
    r.inactiveSelectionText = s.unemphasizedSelectedTextColor;
    r.textSelection = s.selectedTextBackgroundColor;
    r.textSelectionText = s.selectedTextColor;
    r.inactiveTextSelection = s.unemphasizedSelectedTextBackgroundColor;
    return r;
}

using WindowRoleKey = std::tuple<int, int, bool, bool>;

QMutex& memoMutex()
{
    static QMutex mutex;
    return mutex;
}

std::map<WindowRoleKey, TarvelThemeColors>& memo()
{
    static std::map<WindowRoleKey, TarvelThemeColors> table;
    return table;
}

} // namespace

TarvelThemeColors TarvelThemeColors::base(TarvelInkSet selection, bool dark, bool high)
{
    const double textRatio = high ? 7 : 4.5;
    TarvelThemeColors r = systemRoles(dark, high);

    if (selection == TarvelInkSet::system) {
        if (!dark) {
            r.sidebar = hex(TarvelLightSurfaces::sidebar);
            return r;
        }
        r.paper = hex(TarvelDarkSurfaces::paper);
        r.app = r.paper;
        r.list = r.paper;
        r.sidebar = hex(TarvelDarkSurfaces::sidebar);
        r.surface = hex(TarvelDarkSurfaces::surface);
        r.elevated = hex(TarvelDarkSurfaces::elevated);
        r.line = hex(TarvelDarkSurfaces::line);
        r.boundary = adjusted(r.line, r.paper, 3);
        if (high)
            r.line = r.boundary;
        r.inactiveSelection = hex(TarvelDarkSurfaces::selected);
        r.accentSoft = r.inactiveSelection;
        return r;
    }

    const auto identity = TarvelInkIdentity::fromRawValue(selection.rawValue());
    const TarvelInkIdentity::Palette p = identity->resolved(dark);
    r.paper = hex(p.paperHex);
    r.surface = hex(p.surfaceHex);
    r.app = hex(p.shellAppHex);
    r.sidebar = hex(p.shellSidebarHex);
    r.list = hex(p.shellListHex);
    r.elevated = hex(p.shellElevatedHex);
    r.text = adjusted(hex(p.inkHex), r.paper, textRatio);
    r.label = adjusted(r.text, r.sidebar, textRatio);
    r.secondary = adjusted(r.label.withAlpha(0.76), r.sidebar, textRatio);
    r.tertiary = adjusted(r.label.withAlpha(0.56), r.sidebar, textRatio);
    r.line = hex(p.lineHex);
    r.boundary = adjusted(r.line, r.paper, 3);
    if (high)
        r.line = r.boundary;
    r.accent = adjusted(hex(p.accentHex), r.paper, 3);
    r.accentSoft = hex(p.accentSoftHex);
    r.onAccent = adjusted(hex(p.onAccentHex), r.accent, 4.5);
    r.link = adjusted(r.accent, r.paper, textRatio);
    r.selection = r.accentSoft;
    r.selectionText = adjusted(r.text, r.accentSoft, textRatio);
    r.inactiveSelection = hex(p.shellSelectedHex);
    r.inactiveSelectionText = adjusted(r.label, r.inactiveSelection, textRatio);
    r.textSelection = r.selection;
    r.textSelectionText = r.selectionText;
    r.inactiveTextSelection = r.inactiveSelection;
    return r;
}

TarvelThemeColors TarvelThemeColors::pageThemed(TarvelInkSet selection, TarvelEditorPaperStyle page, bool dark,
                                                bool high)
{
    const bool effectiveDark = page.effectiveDark(dark);
    const double textRatio = high ? 7 : 4.5;
    const double lineRatio = high ? 7 : 3;
    const TarvelThemeColors b = base(selection, effectiveDark, high);

    const TarvelThemeColor paper = page.paperColor(effectiveDark);
    const TarvelThemeColor surface = page.surfaceColor(effectiveDark);
    const TarvelThemeColor ink = page.textColor(effectiveDark);

    const TarvelThemeColor text = adjustedOnPage(ink, paper, surface, textRatio);
    const TarvelThemeColor secondary = adjustedOnPage(text.withAlpha(0.76), paper, surface, textRatio);
    const TarvelThemeColor line = adjustedOnPage(b.line, paper, surface, lineRatio);
    const TarvelThemeColor firstAccent = adjustedOnPage(b.accent, paper, surface, lineRatio);
    const TarvelThemeColor link = adjustedOnPage(firstAccent, paper, surface, textRatio);
    const TarvelThemeColor onAccent = adjusted(b.onAccent, firstAccent, textRatio);
    const TarvelThemeColor accent = compositedContrastRatio(onAccent, firstAccent) < textRatio
                                        ? adjusted(firstAccent, onAccent, textRatio)
                                        : firstAccent;

    TarvelThemeColors r;
    r.paper = paper;
    r.text = text;
    r.label = text;
    r.secondary = secondary;
    r.tertiary = secondary;
    r.surface = surface;
    r.line = line;
    r.accent = accent;
    r.accentSoft = surface;
    r.onAccent = onAccent;
    r.boundary = line;
    r.app = paper;
    r.sidebar = surface;
    r.list = paper;
    r.elevated = surface;
    r.link = link;
    r.selection = surface;
    r.selectionText = text;
    r.inactiveSelection = surface;
    r.inactiveSelectionText = text;
    r.textSelection = b.textSelection;
    r.textSelectionText = b.textSelectionText;
    r.inactiveTextSelection = b.inactiveTextSelection;
    return r;
}

TarvelThemeColors TarvelThemeColors::resolved(TarvelInkSet selection, TarvelEditorPaperStyle page, bool dark,
                                              bool high)
{
    if (!page.isPageTheme())
        return base(selection, dark, high);
    if (selection == TarvelInkSet::system)
        return pageThemed(selection, page, dark, high);

    // The key holds the caller's dark flag; the lock is not held while computing.
    const WindowRoleKey key{int(selection.value()), int(page.value()), dark, high};
    {
        QMutexLocker lock(&memoMutex());
        const auto it = memo().find(key);
        if (it != memo().end())
            return it->second;
    }
    TarvelThemeColors colors = pageThemed(selection, page, dark, high);
    QMutexLocker lock(&memoMutex());
    memo()[key] = colors;
    return colors;
}

int TarvelThemeColors::pageMemoCount()
{
    QMutexLocker lock(&memoMutex());
    return int(memo().size());
}

} // namespace cindral
