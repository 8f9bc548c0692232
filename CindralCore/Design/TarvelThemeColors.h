#pragma once

#include "Design/TarvelEditorPaperStyle.h"
#include "Design/TarvelInkSet.h"
#include "Design/TarvelThemeColor.h"

namespace cindral {

// The twenty-three role colours an ink set paints with.
struct TarvelThemeColors {
    TarvelThemeColor paper;
    TarvelThemeColor text;
    TarvelThemeColor label;
    TarvelThemeColor secondary;
    TarvelThemeColor tertiary;
    TarvelThemeColor surface;
    TarvelThemeColor line;
    TarvelThemeColor accent;
    TarvelThemeColor accentSoft;
    TarvelThemeColor onAccent;
    TarvelThemeColor boundary;
    TarvelThemeColor app;
    TarvelThemeColor sidebar;
    TarvelThemeColor list;
    TarvelThemeColor elevated;
    TarvelThemeColor link;
    TarvelThemeColor selection;
    TarvelThemeColor selectionText;
    TarvelThemeColor inactiveSelection;
    TarvelThemeColor inactiveSelectionText;
    TarvelThemeColor textSelection;
    TarvelThemeColor textSelectionText;
    TarvelThemeColor inactiveTextSelection;

    bool operator==(const TarvelThemeColors&) const = default;

    // The colours of a selection without any page theme.
    static TarvelThemeColors base(TarvelInkSet selection, bool dark, bool high);
    // The colours of one of the five page-theme papers.
    static TarvelThemeColors pageThemed(TarvelInkSet selection, TarvelEditorPaperStyle page, bool dark, bool high);
    // Windows, views and ink sets ask here: base colours for the papers that
    // follow the theme, page colours (memoised for named inks) for the rest.
    // Thread-safe.
    static TarvelThemeColors resolved(TarvelInkSet selection, TarvelEditorPaperStyle page, bool dark, bool high);
    static TarvelThemeColors forInkSet(TarvelInkSet selection, bool isDark, bool increaseContrast)
    {
        return base(selection, isDark, increaseContrast);
    }

    // How many page-theme entries the memo holds (for diagnostics and tests).
    static int pageMemoCount();
};

} // namespace cindral
