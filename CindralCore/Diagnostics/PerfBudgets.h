#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace cindral::PerfBudgets {

// What a performance sample measures.
enum class Operation { launch, vaultScan, noteOpen, noteSave, noteSwitchClean, noteSwitchDirty };

// The one note open (or tab switch) being timed: a new measurement replaces
// the pending one, and only the finish for the same document ends it.
struct NoteOpenMeasurementGate {
    std::optional<QString> pendingDocumentKey;
    std::optional<QDateTime> pendingStart;

    void begin(const QString& documentKey, const QDateTime& start)
    {
        pendingDocumentKey = documentKey;
        pendingStart = start;
    }
    // The start of the pending measurement of this document, which ends;
    // nothing (and no change) for another document or none pending.
    std::optional<QDateTime> finish(const QString& documentKey)
    {
        if (pendingDocumentKey != documentKey || !pendingStart)
            return std::nullopt;
        const std::optional<QDateTime> start = pendingStart;
        pendingDocumentKey.reset();
        pendingStart.reset();
        return start;
    }
    bool operator==(const NoteOpenMeasurementGate&) const = default;
};

} // namespace cindral::PerfBudgets
