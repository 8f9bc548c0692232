#pragma once

#include "Foundation/RawValueEnum.h"

#include <cstdint>

namespace cindral {

// The user's appearance choice.
enum class TarvelAppearance : uint8_t { system, light, dark };

// The label of the appearance menu.
QString title(TarvelAppearance appearance);

template <>
struct RawValues<TarvelAppearance> {
    static constexpr std::array<std::pair<TarvelAppearance, const char*>, 3> table{{
        {TarvelAppearance::system, "system"},
        {TarvelAppearance::light, "light"},
        {TarvelAppearance::dark, "dark"},
    }};
};

inline size_t qHash(TarvelAppearance value, size_t seed = 0) { return qHash(rawValue(value), seed); }

} // namespace cindral
