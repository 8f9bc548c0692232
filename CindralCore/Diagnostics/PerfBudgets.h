#pragma once

#include "Foundation/RawValueEnum.h"

#include <QDateTime>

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
