#pragma once

#include "Research/CitationScanRequest.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace cindral {

// The selected note's citation scan as the store keeps it: a one-entry cache,
// the inputs of the background scan started last, and counters. Long notes
// are scanned off the main thread; a late result lands only while its note
// and text revision are still live. Not thread-safe: the owner calls it on
// one thread (the main thread) and runs only the scanner elsewhere.
class CitationScanState {
public:
    enum class Outcome {
        Cached,            // the cache answered
        Scanned,           // a short text was scanned at once
        BackgroundStarted, // the caller must scan `request` off the thread and publish
        BackgroundRunning, // a scan of exactly this is running
    };

    // The last finished scan: its inputs and the keys found.
    struct Finished {
        CitationScanRequest request;
        QStringList occurrences;
        bool operator==(const Finished&) const = default;
    };

    struct Answer {
        QStringList occurrences; // empty while a background scan runs
        Outcome outcome = Outcome::Cached;
    };

    // The citation keys of the live note `text` for `current`. On
    // BackgroundStarted the caller scans a copy of the text with
    // CitationKeyScanner::scanCitationKeys and hands the result to publish.
    Answer occurrences(const CitationScanRequest& current, const QString& text);

    // A background result comes back for `scanned` while the live note is
    // (currentDocumentKey, currentTextRevision). Returns true when it was
    // stored (the revision grew; readers should ask again), false when it
    // was dropped as stale.
    bool publish(const CitationScanRequest& scanned, QStringList occurrences, const QString& currentDocumentKey,
                 std::uint64_t currentTextRevision);

    // The cache exists and describes the live note.
    bool isCurrent(const QString& currentDocumentKey, std::uint64_t currentTextRevision) const;

    const std::optional<Finished>& cache() const { return m_cache; }
    const std::optional<CitationScanRequest>& inFlight() const { return m_inFlight; }
    // Grows each time a background result is stored.
    int revision() const { return m_revision; }
    std::int64_t scanCount() const { return m_scanCount; }
    std::int64_t publishCount() const { return m_publishCount; }
    std::int64_t dropCount() const { return m_dropCount; }

private:
    std::optional<Finished> m_cache;
    std::optional<CitationScanRequest> m_inFlight;
    int m_revision = 0;
    std::int64_t m_scanCount = 0;
    std::int64_t m_publishCount = 0;
    std::int64_t m_dropCount = 0;
};

} // namespace cindral
