#pragma once

#include "Design/TarvelThemeColor.h"
#include "Foundation/RawValueEnum.h"

#include <cstdint>

namespace cindral {

// The editor's accent colour choice.
enum class TarvelEditorAccent : uint8_t { blue, indigo, cyan, teal, mint, green, amber, orange, red, pink, purple, graphite };

template <>
struct RawValues<TarvelEditorAccent> {
    static constexpr std::array<std::pair<TarvelEditorAccent, const char*>, 12> table{{
        {TarvelEditorAccent::blue, "blue"},
        {TarvelEditorAccent::indigo, "indigo"},
        {TarvelEditorAccent::cyan, "cyan"},
        {TarvelEditorAccent::teal, "teal"},
        {TarvelEditorAccent::mint, "mint"},
        {TarvelEditorAccent::green, "green"},
        {TarvelEditorAccent::amber, "amber"},
        {TarvelEditorAccent::orange, "orange"},
        {TarvelEditorAccent::red, "red"},
        {TarvelEditorAccent::pink, "pink"},
        {TarvelEditorAccent::purple, "purple"},
        {TarvelEditorAccent::graphite, "graphite"},
    }};
};

QString title(TarvelEditorAccent accent);

// The toolkit's standard colour of the accent's name (amber: the standard yellow).
TarvelThemeColor standardColor(TarvelEditorAccent accent);
// The colour drawn natively (amber: a fixed amber, the rest as standardColor).
TarvelThemeColor nativeColor(TarvelEditorAccent accent);

inline size_t qHash(TarvelEditorAccent value, size_t seed = 0) { return qHash(rawValue(value), seed); }

} // namespace cindral
