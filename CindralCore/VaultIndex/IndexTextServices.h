#pragma once

// Internal to the vault index: the text analyses that feed its derived rows,
// gathered in one place so that the store does not depend on how each is built.

#include <QString>

#include <cstdint>

namespace cindral::IndexTextServices {

struct SignalCounts {
    std::int64_t decisions = 0;
    std::int64_t questions = 0;
    std::int64_t openLoops = 0;
    std::int64_t openTasks = 0;
    std::int64_t doneTasks = 0;
    std::int64_t words = 0;
    bool operator==(const SignalCounts&) const = default;
};

// The note's text with managed sections blanked, line count kept.
QString lineStableCorpus(const QString& text);
// The title shown for a note with this text and file name (no extension).
QString resolvedNoteTitle(const QString& markdown, const QString& filename);
SignalCounts signalCounts(const QString& corpus);

} // namespace cindral::IndexTextServices
