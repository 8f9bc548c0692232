#pragma once

#include "Design/TarvelEditorPaperStyle.h"
#include "Design/TarvelInkSet.h"
#include "Foundation/RawValueEnum.h"

#include <cstdint>
#include <optional>
#include <utility>

namespace cindral {

// The theme picker's list: each option is a pair of ink set and paper style.
enum class TarvelThemeOption : uint8_t {
    system, clay, indigo, moss, graphite, rose, marigold, sepia, solarized, flexoki, eInk, trueBlack
};

template <>
struct RawValues<TarvelThemeOption> {
    static constexpr std::array<std::pair<TarvelThemeOption, const char*>, 12> table{{
        {TarvelThemeOption::system, "system"},
        {TarvelThemeOption::clay, "clay"},
        {TarvelThemeOption::indigo, "indigo"},
        {TarvelThemeOption::moss, "moss"},
        {TarvelThemeOption::graphite, "graphite"},
        {TarvelThemeOption::rose, "rose"},
        {TarvelThemeOption::marigold, "marigold"},
        {TarvelThemeOption::sepia, "sepia"},
        {TarvelThemeOption::solarized, "solarized"},
        {TarvelThemeOption::flexoki, "flexoki"},
        {TarvelThemeOption::eInk, "eInk"},
        {TarvelThemeOption::trueBlack, "trueBlack"},
    }};
};

QString title(TarvelThemeOption option);

std::pair<TarvelInkSet, TarvelEditorPaperStyle> inkSetAndPaperStyle(TarvelThemeOption option);

struct TarvelThemeOptionMatch {
    std::optional<TarvelThemeOption> option;
    TarvelEditorPaperStyle paperStyle;
};
// The first option whose pair is (inkSet, normalized paper), with that paper.
TarvelThemeOptionMatch matchingThemeOption(TarvelInkSet inkSet, TarvelEditorPaperStyle paperStyle);

inline size_t qHash(TarvelThemeOption value, size_t seed = 0) { return qHash(rawValue(value), seed); }

} // namespace cindral
