#pragma once

#include "Diagnostics/TarvelPerformanceInterval.h"

#include <QDateTime>
#include <QHash>
#include <QString>

#include <optional>

namespace cindral {

// Stage timings of one clean switch of the editor to another note, for the
// diagnostics log.
class TarvelCleanSwitchTrace {
public:
    enum class Stage { rowToStore, storeWork, outgoingFlush, incomingRead, stateSetup, storeToEditor, bridge, render, analysis };

    explicit TarvelCleanSwitchTrace(QString documentKey) : documentKey(std::move(documentKey)) {}

    // Records the stage's start (unless it has started already) and opens its interval.
    void begin(Stage stage, const QDateTime& now);
    // Records the stage's duration in milliseconds once and ends its
    // interval; nothing for a stage that never began.
    void end(Stage stage, const QDateTime& now);

    QString documentKey;
    std::optional<qint64> documentBytes;
    QHash<Stage, QDateTime> starts;
    QHash<Stage, qint64> durations; // milliseconds
    QHash<Stage, TarvelPerformanceInterval> intervals;
    bool contentReady = false;
    bool analysisRanBeforeContentReady = false;
};

// The name of a stage in the diagnostics log.
QString toString(TarvelCleanSwitchTrace::Stage stage);

} // namespace cindral
