#pragma once

#include "Foundation/RawValueEnum.h"

#include <cstdint>

namespace cindral {

// The named colour themes; the user's choice is kept and restored at start.
enum class TarvelColorTheme : uint8_t {
    blue, sky, graphite, slate, violet, lavender, indigo, cyan, teal, mint, emerald,
    sage, lime, amber, gold, orange, coral, rose, crimson, magenta, plum, cocoa
};

template <>
struct RawValues<TarvelColorTheme> {
    static constexpr std::array<std::pair<TarvelColorTheme, const char*>, 22> table{{
        {TarvelColorTheme::blue, "blue"},
        {TarvelColorTheme::sky, "sky"},
        {TarvelColorTheme::graphite, "graphite"},
        {TarvelColorTheme::slate, "slate"},
        {TarvelColorTheme::violet, "violet"},
        {TarvelColorTheme::lavender, "lavender"},
        {TarvelColorTheme::indigo, "indigo"},
        {TarvelColorTheme::cyan, "cyan"},
        {TarvelColorTheme::teal, "teal"},
        {TarvelColorTheme::mint, "mint"},
        {TarvelColorTheme::emerald, "emerald"},
        {TarvelColorTheme::sage, "sage"},
        {TarvelColorTheme::lime, "lime"},
        {TarvelColorTheme::amber, "amber"},
        {TarvelColorTheme::gold, "gold"},
        {TarvelColorTheme::orange, "orange"},
        {TarvelColorTheme::coral, "coral"},
        {TarvelColorTheme::rose, "rose"},
        {TarvelColorTheme::crimson, "crimson"},
        {TarvelColorTheme::magenta, "magenta"},
        {TarvelColorTheme::plum, "plum"},
        {TarvelColorTheme::cocoa, "cocoa"},
    }};
};

inline size_t qHash(TarvelColorTheme value, size_t seed = 0) { return qHash(rawValue(value), seed); }

} // namespace cindral
