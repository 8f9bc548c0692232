#pragma once

#include <QString>

#include <optional>

namespace cindral {

// A filled note template: the text to write and where the cursor goes.
struct RenderedTemplate {
    QString text;
    std::optional<qsizetype> cursorOffset; // UTF-16 offset into text
    bool operator==(const RenderedTemplate&) const = default;
};

} // namespace cindral
