#pragma once

#include "Foundation/RawValueEnum.h"

#include <QStringList>

#include <cstdint>

namespace cindral {

// The editor's font choice.
enum class TarvelEditorFont : uint8_t {
    system, newYork, avenirNext, helveticaNeue, serif, georgia, palatino, timesNewRoman, iowanOldStyle, atkinson,
    mono, sfMono, menlo, courier
};

template <>
struct RawValues<TarvelEditorFont> {
    static constexpr std::array<std::pair<TarvelEditorFont, const char*>, 14> table{{
        {TarvelEditorFont::system, "system"},
        {TarvelEditorFont::newYork, "newYork"},
        {TarvelEditorFont::avenirNext, "avenirNext"},
        {TarvelEditorFont::helveticaNeue, "helveticaNeue"},
        {TarvelEditorFont::serif, "serif"},
        {TarvelEditorFont::georgia, "georgia"},
        {TarvelEditorFont::palatino, "palatino"},
        {TarvelEditorFont::timesNewRoman, "timesNewRoman"},
        {TarvelEditorFont::iowanOldStyle, "iowanOldStyle"},
        {TarvelEditorFont::atkinson, "atkinson"},
        {TarvelEditorFont::mono, "mono"},
        {TarvelEditorFont::sfMono, "sfMono"},
        {TarvelEditorFont::menlo, "menlo"},
        {TarvelEditorFont::courier, "courier"},
    }};
};

QString title(TarvelEditorFont font);

// The CSS font-family stack the editor page gets.
QString cssFontFamily(TarvelEditorFont font);
// Installed font names tried in order for the native font.
QStringList nativeFontNames(TarvelEditorFont font);
// Whether the choice falls back to the monospaced system font.
bool fallsBackToMonospaced(TarvelEditorFont font);

inline size_t qHash(TarvelEditorFont value, size_t seed = 0) { return qHash(rawValue(value), seed); }

} // namespace cindral
