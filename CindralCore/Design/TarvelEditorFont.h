#pragma once

#include "Design/TarvelRawValue.h"

#include <QStringList>

#include <cstdint>

namespace cindral {

// The editor's font choice.
enum class TarvelEditorFont : uint8_t {
    system, newYork, avenirNext, helveticaNeue, serif, georgia, palatino, timesNewRoman, iowanOldStyle, atkinson,
    mono, sfMono, menlo, courier
};

QString rawValue(TarvelEditorFont font);
QString title(TarvelEditorFont font);
template <>
QList<TarvelEditorFont> allCases<TarvelEditorFont>();

// The CSS font-family stack the editor page gets.
QString cssFontFamily(TarvelEditorFont font);
// Installed font names tried in order for the native font.
QStringList nativeFontNames(TarvelEditorFont font);
// Whether the choice falls back to the monospaced system font.
bool fallsBackToMonospaced(TarvelEditorFont font);

inline size_t qHash(TarvelEditorFont value, size_t seed = 0) { return qHash(rawValue(value), seed); }

} // namespace cindral
