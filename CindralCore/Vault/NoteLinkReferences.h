#pragma once

#include "VaultIndex/VaultIndexEntryKind.h"

#include <QList>
#include <QString>

namespace cindral {

// Backlinks, outgoing links and unlinked mentions of one note, computed in
// one pass over notes the caller has already loaded. Wiki links only; names
// meet through concept keys, so [[My-Note]] and [[folder/my_note]] both name
// "My Note". Reads no files.
namespace NoteLinkReferences {

struct NoteInput {
    QString path;
    QString title;
    QString content;
    VaultIndexEntryKind kind = VaultIndexEntryKind::note;
    bool operator==(const NoteInput&) const = default;
};

struct Reference {
    QString id; // the note's path
    QString title;
    QString snippet;    // the mentioning line, for unlinked mentions
    int lineNumber = 0; // 1-based, for unlinked mentions
    VaultIndexEntryKind kind = VaultIndexEntryKind::note;
    bool operator==(const Reference&) const = default;
};

struct Result {
    QList<Reference> backlinks;
    QList<Reference> outgoing;
    QList<Reference> unlinkedMentions;
    bool operator==(const Result&) const = default;
};

Result compute(const NoteInput& target, const QList<NoteInput>& corpus);

} // namespace NoteLinkReferences

} // namespace cindral
