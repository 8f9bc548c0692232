#pragma once

#include <QSet>
#include <QString>

#include <cstdint>

namespace cindral {

// The inputs of one citation scan of the selected note: the note's path (""
// with no file selected), the revision of its live text and the citation
// keys the library knows. A scan's result applies only while all three are
// unchanged.
struct CitationScanRequest {
    QString documentKey;
    std::uint64_t textRevision = 0;
    QSet<QString> knownKeys;

    bool operator==(const CitationScanRequest&) const = default;
};

} // namespace cindral
