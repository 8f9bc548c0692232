#pragma once

#include <QList>
#include <QString>

namespace cindral {

// The tags of a vault with the notes that carry them.
namespace TagIndex {

struct NoteRef {
    QString id;
    QString title;
    bool operator==(const NoteRef&) const = default;
};

struct Entry {
    QString tag; // as first spelled
    qint64 count = 0;
    QList<NoteRef> notes; // by title

    // Tags differing only in case are one entry.
    QString id() const { return tag.toLower(); }
    bool operator==(const Entry&) const = default;
};

} // namespace TagIndex

} // namespace cindral
