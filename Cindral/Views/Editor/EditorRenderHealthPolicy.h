#pragma once

#include <QList>
#include <QString>

#include <optional>

enum class EditorRenderRecoveryStep { refreshCompositing, reloadPage, replaceWebView };
QString toString(EditorRenderRecoveryStep step);

enum class EditorRenderProbeResult { painted, framesStalled, documentHidden, notVisible, notLoaded, unresponsive };

struct EditorRenderHealthAction {
    enum class Kind { none, probe, recover, giveUp };
    Kind kind = Kind::none;
    double delay = 0.0;                                              // probe
    EditorRenderRecoveryStep step = EditorRenderRecoveryStep::reloadPage; // recover

    static EditorRenderHealthAction none() { return {}; }
    static EditorRenderHealthAction giveUp() { return {Kind::giveUp}; }
    static EditorRenderHealthAction probe(double after) { return {Kind::probe, after}; }
    static EditorRenderHealthAction recover(EditorRenderRecoveryStep step) { return {Kind::recover, 0.0, step}; }
    bool operator==(const EditorRenderHealthAction&) const = default;
};

// Decides how an editor page that stopped painting, or whose content process
// ended, is brought back: probes first, then ever heavier steps, with caps
// so that a page that keeps failing never loops. Times are seconds of a
// monotonic clock supplied by the caller.
struct EditorRenderHealthPolicy {
    struct Configuration {
        double stallThreshold = 2.0;
        double severeStallThreshold = 8.0;
        double probeDelay = 0.25;
        double verifyDelay = 0.6;
        double inconclusiveRetryDelay = 2.0;
        int maxInconclusiveProbes = 5;
        double unresponsiveRetryDelay = 1.0;
        int maxUnresponsiveProbes = 3;
        double heavyRecoveryWindow = 600.0;
        int maxHeavyRecoveriesPerWindow = 3;
        double terminationWindow = 15.0;
        int maxTerminationsPerWindow = 3;
        double staleEpisodeTimeout = 60.0;
        bool operator==(const Configuration&) const = default;
    };
    enum class EpisodeTrigger { mainThreadStall, processTerminated };

    Configuration configuration;
    std::optional<EpisodeTrigger> episodeTrigger;
    std::optional<EditorRenderRecoveryStep> lastStep;
    bool awaitingStepCompletion = false;
    int inconclusiveProbes = 0;
    int unresponsiveProbes = 0;
    QList<double> heavyRecoveryTimes;
    QList<double> terminationTimes;
    std::optional<double> lastEventAt;

    EditorRenderHealthAction handleMainThreadStall(double duration, double now);
    EditorRenderHealthAction handleProbeResult(EditorRenderProbeResult result, double now);
    EditorRenderHealthAction handleStepCompletion(double now);
    EditorRenderHealthAction handleProcessTermination(double now);
    void endEpisode();

    bool operator==(const EditorRenderHealthPolicy&) const = default;

private:
    EditorRenderHealthAction beginStep(EditorRenderRecoveryStep step, double now);
    void startEpisode(EpisodeTrigger trigger, double now);
};
