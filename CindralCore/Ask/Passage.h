#pragma once

#include "Capture/MarkdownEntry.h"

#include <QString>
#include <QUrl>

namespace cindral {

// One exact passage a find question matched, with the note that holds it.
struct Passage {
    QString title;   // the note's file name without its extension
    QString excerpt; // the text around the match
    MarkdownEntry entry;

    static Passage from(const MarkdownEntry& entry, const QString& excerpt)
    {
        return {noteTitle(entry.sourceURL), excerpt, entry};
    }

    // The last path component without its extension: "Trip plan.md" gives
    // "Trip plan"; a leading-dot name such as ".md" is kept whole.
    static QString noteTitle(const QUrl& sourceURL);
};

} // namespace cindral
