#pragma once

#include "Capture/MarkdownEntry.h"

#include <QString>

namespace cindral {

// An earlier entry related to the text being captured.
struct FlashbackSuggestion {
    MarkdownEntry entry;
    // Why the entry was offered, in a short phrase.
    QString reason;

    bool operator==(const FlashbackSuggestion&) const = default;
};

} // namespace cindral
