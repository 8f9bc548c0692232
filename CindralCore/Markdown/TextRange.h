#pragma once

#include <QtGlobal>

namespace cindral {

// A (location, length) range of a text. Ranges exchanged with the editor
// count UTF-16 code units; byte ranges of a UTF-8 source use the same shape.
struct TextRange {
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }
    bool operator==(const TextRange&) const = default;
};

} // namespace cindral
