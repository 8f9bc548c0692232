#pragma once

#include "Design/TarvelRawValue.h"

#include <cstdint>

namespace cindral {

// The named colour themes; the user's choice is kept and restored at start.
enum class TarvelColorTheme : uint8_t {
    blue, sky, graphite, slate, violet, lavender, indigo, cyan, teal, mint, emerald,
    sage, lime, amber, gold, orange, coral, rose, crimson, magenta, plum, cocoa
};

QString rawValue(TarvelColorTheme theme);
template <>
QList<TarvelColorTheme> allCases<TarvelColorTheme>();

inline size_t qHash(TarvelColorTheme value, size_t seed = 0) { return qHash(rawValue(value), seed); }

} // namespace cindral
