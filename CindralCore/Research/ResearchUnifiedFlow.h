#pragma once

#include <QHashFunctions>
#include <QString>
#include <QUuid>

#include <cstdint>
#include <variant>

namespace cindral {

// The records of the add-a-source-then-cite flow: which note a citation is
// meant for, where in it, and why the add-source composer was opened.
namespace ResearchUnifiedFlow {

// A note named independently of its file URL. Paths compare by Unicode
// canonical equivalence: a composed and a decomposed form are one note.
struct NoteIdentity {
    QString vaultID;
    QString relativePath; // "/"-separated, no leading or trailing "/"

    bool operator==(const NoteIdentity& other) const;
};

size_t qHash(const NoteIdentity& note, size_t seed = 0);

// Where a citation goes once a source exists.
struct PendingCitationToken {
    QUuid id = QUuid::createUuid();
    NoteIdentity note;
    std::int64_t selectionLocation = 0; // UTF-16 units, never negative
    std::int64_t selectionLength = 0;
    QString documentFingerprint;
    // The store's citation edit revision when the token was made.
    std::uint64_t documentRevision = 0;

    bool operator==(const PendingCitationToken&) const = default;
};

// A citation ready for the editor to insert.
struct PendingCitationInsertion {
    PendingCitationToken token;
    QString citeKey;

    bool operator==(const PendingCitationInsertion&) const = default;
};

// Why the add-source composer was opened.
struct CitationInsertionIntent {
    PendingCitationToken token;
    bool operator==(const CitationInsertionIntent&) const = default;
};
// A key this note already cites that the library lacks.
struct ResolveUnresolvedCitationIntent {
    NoteIdentity note;
    QString citeKey;
    bool operator==(const ResolveUnresolvedCitationIntent&) const = default;
};
struct LibraryIntent {
    bool operator==(const LibraryIntent&) const = default;
};
using SourceCaptureIntent = std::variant<CitationInsertionIntent, ResolveUnresolvedCitationIntent, LibraryIntent>;

// The request the store publishes for the composer.
struct SourceCaptureRequest {
    SourceCaptureIntent intent;
    bool operator==(const SourceCaptureRequest&) const = default;
};

} // namespace ResearchUnifiedFlow

} // namespace cindral
