#pragma once

namespace cindral {

// Six counts that say at a glance what kind of thinking a note holds. The
// vault index stores them per note, so every reader must count alike.
struct NoteSignals {
    int decisions = 0; // lines outside code fences mentioning "decision"
    int questions = 0; // lines outside code fences containing "?"
    int openLoops = 0;
    int openTasks = 0;
    int doneTasks = 0;
    int words = 0;

    static constexpr NoteSignals zero() { return {}; }

    bool operator==(const NoteSignals&) const = default;
};

} // namespace cindral
