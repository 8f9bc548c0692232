#pragma once

#include "Design/TarvelRawValue.h"
#include "Design/TarvelThemeColor.h"

#include <cstdint>

namespace cindral {

// The editor's accent colour choice.
enum class TarvelEditorAccent : uint8_t { blue, indigo, cyan, teal, mint, green, amber, orange, red, pink, purple, graphite };

QString rawValue(TarvelEditorAccent accent);
QString title(TarvelEditorAccent accent);
template <>
QList<TarvelEditorAccent> allCases<TarvelEditorAccent>();

// The toolkit's standard colour of the accent's name (amber: the standard yellow).
TarvelThemeColor standardColor(TarvelEditorAccent accent);
// The colour drawn natively (amber: a fixed amber, the rest as standardColor).
TarvelThemeColor nativeColor(TarvelEditorAccent accent);

inline size_t qHash(TarvelEditorAccent value, size_t seed = 0) { return qHash(rawValue(value), seed); }

} // namespace cindral
