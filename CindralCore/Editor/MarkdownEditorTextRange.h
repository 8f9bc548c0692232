#pragma once

#include <cstdint>

namespace cindral {

// A range of the note text in UTF-16 code units, as the editor page counts.
struct MarkdownEditorTextRange {
    std::int64_t location = 0;
    std::int64_t length = 0;

    bool operator==(const MarkdownEditorTextRange&) const = default;
};

} // namespace cindral
