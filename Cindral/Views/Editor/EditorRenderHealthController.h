#pragma once

#include "Views/Editor/EditorRenderHealthPolicy.h"

#include <QList>

#include <functional>

// One editor's render-health bookkeeping: the policy, its clock and
// scheduler, and the counters of the recovery carried out for it.
struct EditorRenderHealthController {
    using Scheduler = std::function<void(double delaySeconds, std::function<void()> action)>;

    EditorRenderHealthPolicy policy;
    // Seconds of a monotonic clock.
    std::function<double()> now = defaultNow;
    // Runs the action on the main thread after the delay.
    Scheduler scheduler = defaultScheduler;
    // Replaces the on-screen check when set.
    std::function<bool()> visibilityOverride;

    quint64 probeGeneration = 0;
    bool awaitingRecoveryLoad = false;
    bool reloadPendingSave = false;
    bool isMonitoringStalls = false;
    QList<EditorRenderRecoveryStep> stepsPerformed;
    int recoveredEpisodes = 0;
    int gaveUpEpisodes = 0;

    QString lastRecoveryStepName() const
    {
        return stepsPerformed.isEmpty() ? QStringLiteral("none") : toString(stepsPerformed.last());
    }

    static double defaultNow();
    static void defaultScheduler(double delaySeconds, std::function<void()> action);
};
