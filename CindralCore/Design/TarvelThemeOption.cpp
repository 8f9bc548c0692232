#include "Design/TarvelThemeOption.h"

namespace cindral {

namespace {

struct OptionRow {
    const char* title;
    TarvelInkSet::Value ink;
    TarvelEditorPaperStyle::Value paper;
};

constexpr OptionRow kRows[] = {
    {"Follow system", TarvelInkSet::system, TarvelEditorPaperStyle::plain},
    {"Clay", TarvelInkSet::clay, TarvelEditorPaperStyle::plain},
    {"Indigo", TarvelInkSet::indigo, TarvelEditorPaperStyle::plain},
    {"Moss", TarvelInkSet::moss, TarvelEditorPaperStyle::plain},
    {"Graphite", TarvelInkSet::graphite, TarvelEditorPaperStyle::plain},
    {"Rose", TarvelInkSet::rose, TarvelEditorPaperStyle::plain},
    {"Marigold", TarvelInkSet::marigold, TarvelEditorPaperStyle::plain},
    {"Sepia", TarvelInkSet::clay, TarvelEditorPaperStyle::sepia},
    {"Solarized", TarvelInkSet::indigo, TarvelEditorPaperStyle::solarized},
    {"Flexoki", TarvelInkSet::moss, TarvelEditorPaperStyle::flexoki},
    {"E-Ink", TarvelInkSet::graphite, TarvelEditorPaperStyle::eInk},
    {"True Black", TarvelInkSet::graphite, TarvelEditorPaperStyle::trueBlack},
};

static_assert(std::size(kRows) == RawValues<TarvelThemeOption>::table.size());

} // namespace

QString title(TarvelThemeOption option) { return QString::fromLatin1(kRows[int(option)].title); }

std::pair<TarvelInkSet, TarvelEditorPaperStyle> inkSetAndPaperStyle(TarvelThemeOption option)
{
    const OptionRow& row = kRows[int(option)];
    return {row.ink, row.paper};
}

TarvelThemeOptionMatch matchingThemeOption(TarvelInkSet inkSet, TarvelEditorPaperStyle paperStyle)
{
    const TarvelEditorPaperStyle normalized = paperStyle.normalized();
    for (TarvelThemeOption option : allCases<TarvelThemeOption>()) {
        const auto [ink, paper] = inkSetAndPaperStyle(option);
        if (ink == inkSet && paper == normalized)
            return {option, normalized};
    }
    return {std::nullopt, normalized};
}

} // namespace cindral
