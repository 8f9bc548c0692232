#pragma once

#include <QString>

#include <optional>

namespace cindral {

// An open or done Markdown task line of a note.
struct VaultTaskItem {
    int line = 0;                 // 0-based line index in the note
    QString text;                 // the task text, its due mark removed, trimmed of blanks
    bool isDone = false;
    std::optional<QString> due;   // "YYYY-MM-DD" as written in the removed due mark

    bool operator==(const VaultTaskItem&) const = default;
};

} // namespace cindral
