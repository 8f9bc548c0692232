#pragma once

#include <QString>
#include <QUuid>

#include <cstdint>

namespace cindral {

// What an insertion of a citation into the open note is bound to: the
// editor's selection as the page reported it, the note and its text.
namespace ResearchCitationInsertion {

// The editor page's report of its selection (offsets in UTF-16 units).
struct EditorSnapshot {
    QString documentKey; // the path of the note the page shows
    QString revision;    // the page's revision of its text
    std::int64_t location = 0;
    std::int64_t length = 0;
    QString selectedText;
    bool userInitiated = false;

    bool operator==(const EditorSnapshot&) const = default;
};

struct Context {
    QUuid requestID;
    QString vaultID;
    QString notePath;
    std::uint64_t documentRevision = 0;
    QString document;
    EditorSnapshot editor;

    bool operator==(const Context&) const = default;
};

// The insertion sent to the editor page; `insertion` is `citation` with the
// spaces added around it.
struct Request {
    Context context;
    QString citation;
    QString insertion;
    double expiresAtMilliseconds = 0; // since 1970

    bool operator==(const Request&) const = default;
};

} // namespace ResearchCitationInsertion

} // namespace cindral
