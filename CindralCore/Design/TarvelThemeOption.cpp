#include "Design/TarvelThemeOption.h"

namespace cindral {

namespace {

struct OptionRow {
    const char* raw;
    const char* title;
    TarvelInkSet::Value ink;
    TarvelEditorPaperStyle::Value paper;
};

constexpr OptionRow kRows[] = {
    {"system", "Follow system", TarvelInkSet::system, TarvelEditorPaperStyle::plain},
    {"clay", "Clay", TarvelInkSet::clay, TarvelEditorPaperStyle::plain},
    {"indigo", "Indigo", TarvelInkSet::indigo, TarvelEditorPaperStyle::plain},
    {"moss", "Moss", TarvelInkSet::moss, TarvelEditorPaperStyle::plain},
    {"graphite", "Graphite", TarvelInkSet::graphite, TarvelEditorPaperStyle::plain},
    {"rose", "Rose", TarvelInkSet::rose, TarvelEditorPaperStyle::plain},
    {"marigold", "Marigold", TarvelInkSet::marigold, TarvelEditorPaperStyle::plain},
    {"sepia", "Sepia", TarvelInkSet::clay, TarvelEditorPaperStyle::sepia},
    {"solarized", "Solarized", TarvelInkSet::indigo, TarvelEditorPaperStyle::solarized},
    {"flexoki", "Flexoki", TarvelInkSet::moss, TarvelEditorPaperStyle::flexoki},
    {"eInk", "E-Ink", TarvelInkSet::graphite, TarvelEditorPaperStyle::eInk},
    {"trueBlack", "True Black", TarvelInkSet::graphite, TarvelEditorPaperStyle::trueBlack},
};

} // namespace

QString rawValue(TarvelThemeOption option) { return QString::fromLatin1(kRows[int(option)].raw); }
QString title(TarvelThemeOption option) { return QString::fromLatin1(kRows[int(option)].title); }

template <>
QList<TarvelThemeOption> allCases<TarvelThemeOption>()
{
    QList<TarvelThemeOption> cases;
    for (int i = 0; i < int(std::size(kRows)); ++i)
        cases.append(TarvelThemeOption(i));
    return cases;
}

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
