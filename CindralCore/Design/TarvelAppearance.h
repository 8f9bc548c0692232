#pragma once

#include "Design/TarvelRawValue.h"

#include <cstdint>

namespace cindral {

// The user's appearance choice.
enum class TarvelAppearance : uint8_t { system, light, dark };

QString rawValue(TarvelAppearance appearance);
// The label of the appearance menu.
QString title(TarvelAppearance appearance);
template <>
QList<TarvelAppearance> allCases<TarvelAppearance>();

inline size_t qHash(TarvelAppearance value, size_t seed = 0) { return qHash(rawValue(value), seed); }

} // namespace cindral
