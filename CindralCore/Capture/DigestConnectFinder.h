#pragma once

#include <QString>

namespace cindral {

// Pairs of notes that mention each other without being linked.
namespace DigestConnectFinder {

struct Pair {
    QString noteID; // the note that mentions the other
    QString title;
    QString relatedNoteID; // the note it mentions
    QString relatedTitle;
    bool mutual = false; // the mentioned note mentions the first one too

    bool operator==(const Pair&) const = default;
};

} // namespace DigestConnectFinder

} // namespace cindral
