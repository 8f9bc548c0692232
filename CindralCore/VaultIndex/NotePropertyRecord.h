#pragma once

#include "Intelligence/NoteSignals.h"
#include "Notes/FrontmatterValue.h"

#include <QDateTime>
#include <QMap>
#include <QString>

namespace cindral {

// A note's frontmatter properties and signal counts as the index returns them
// to lenses, saved views and manuscripts.
struct NotePropertyRecord {
    QString path;
    QString title; // the display title
    QDateTime modified;
    QMap<QString, FrontmatterValue> properties; // keys lower-cased
    // Named so because Qt reserves "signals" as a keyword.
    NoteSignals noteSignals;

    bool operator==(const NotePropertyRecord&) const = default;
};

} // namespace cindral
