#pragma once

#include "Foundation/RawValueEnum.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace cindral {

// Timed operations of the application and the samples taken of them.
namespace PerfBudgets {

enum class Operation { launch, vaultScan, noteOpen, noteSave, noteSwitchClean, noteSwitchDirty };

struct Sample {
    Operation operation = Operation::launch;
    double durationMs = 0;
    QDateTime timestamp;

    bool operator==(const Sample&) const = default;
};

// The launch sample: whole milliseconds from `start` to `end`, 0 below one.
Sample launchSample(const QDateTime& start, const QDateTime& end);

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

} // namespace PerfBudgets

template <>
struct RawValues<PerfBudgets::Operation> {
    static constexpr std::array<std::pair<PerfBudgets::Operation, const char*>, 6> table{{
        {PerfBudgets::Operation::launch, "launch"},
        {PerfBudgets::Operation::vaultScan, "vaultScan"},
        {PerfBudgets::Operation::noteOpen, "noteOpen"},
        {PerfBudgets::Operation::noteSave, "noteSave"},
        {PerfBudgets::Operation::noteSwitchClean, "noteSwitchClean"},
        {PerfBudgets::Operation::noteSwitchDirty, "noteSwitchDirty"},
    }};
};

} // namespace cindral
