#pragma once

#include <QStringList>

namespace cindral {

// The vault's anchor terms (most frequent first) and its weighted sentence figures.
struct VoiceProfile {
    QStringList anchorTerms;
    double averageSentenceLength = 0;
    double sentenceVariety = 0;

    bool operator==(const VoiceProfile&) const = default;
};

} // namespace cindral
