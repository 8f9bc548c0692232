#pragma once

#include "Foundation/TaskHandle.h"

#include <QString>

#include <optional>

// Follows an external BibTeX file so the research library can reload it.
// Dropping the watcher stops its polling.
class ResearchBibTeXWatcher {
public:
    ResearchBibTeXWatcher() = default;
    ~ResearchBibTeXWatcher() { stop(); }
    ResearchBibTeXWatcher(const ResearchBibTeXWatcher&) = delete;
    ResearchBibTeXWatcher& operator=(const ResearchBibTeXWatcher&) = delete;

    void stop()
    {
        if (task)
            task->cancel();
        task.reset();
    }

    // The polling task, while one runs.
    std::optional<cindral::TaskHandle> task;
    // Modification time and size of the file as last seen.
    std::optional<QString> lastFingerprint;
};
