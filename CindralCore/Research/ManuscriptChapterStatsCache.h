#pragma once

#include "Research/ManuscriptChapterSource.h"

#include <QHash>
#include <QString>

#include <optional>

namespace cindral {

// Word counts of one manuscript's chapters, keyed by the chapter file's
// canonical path. Views share one cache; the store replaces it on reset.
class ManuscriptChapterStatsCache {
public:
    struct Entry {
        ManuscriptFileStamp stamp;
        int words = 0;
        bool operator==(const Entry&) const = default;
    };

    QHash<QString, Entry> entries;
    int recomputationCount = 0;
    // The live count of the chapter being edited.
    std::optional<QString> livePath;
    std::optional<int> liveWords;
    // Grows with every refresh.
    int revision = 0;
};

} // namespace cindral
