#pragma once

#include "History/NoteHistoryEvent.h"

#include <QString>

#include <optional>

namespace cindral::NoteHistoryDiff {

// The one-line change summary shown beside a version ("Added 2 paragraphs").
QString summary(const std::optional<QString>& oldText, const QString& newText, NoteHistoryEvent event);

struct LineDelta {
    int added = 0;
    int removed = 0;
    bool operator==(const LineDelta&) const = default;
};
// Non-blank lines added and removed by a minimal line diff.
LineDelta lineDelta(const QString& oldText, const QString& newText);

} // namespace cindral::NoteHistoryDiff
