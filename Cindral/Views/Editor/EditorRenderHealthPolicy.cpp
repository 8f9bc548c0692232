#include "Views/Editor/EditorRenderHealthPolicy.h"

QString toString(EditorRenderRecoveryStep step)
{
    switch (step) {
    case EditorRenderRecoveryStep::refreshCompositing:
        return QStringLiteral("refreshCompositing");
    case EditorRenderRecoveryStep::reloadPage:
        return QStringLiteral("reloadPage");
    case EditorRenderRecoveryStep::replaceWebView:
        return QStringLiteral("replaceWebView");
    }
    return {};
}

void EditorRenderHealthPolicy::startEpisode(EpisodeTrigger trigger, double now)
{
    episodeTrigger = trigger;
    lastStep.reset();
    awaitingStepCompletion = false;
    inconclusiveProbes = 0;
    unresponsiveProbes = 0;
    lastEventAt = now;
}

void EditorRenderHealthPolicy::endEpisode()
{
    episodeTrigger.reset();
    awaitingStepCompletion = false;
    inconclusiveProbes = 0;
    unresponsiveProbes = 0;
}

EditorRenderHealthAction EditorRenderHealthPolicy::handleMainThreadStall(double duration, double now)
{
    if (duration < configuration.stallThreshold)
        return EditorRenderHealthAction::none();
    if (episodeTrigger && lastEventAt && now - *lastEventAt < configuration.staleEpisodeTimeout)
        return EditorRenderHealthAction::none();
    startEpisode(EpisodeTrigger::mainThreadStall, now);
    if (duration >= configuration.severeStallThreshold) {
        lastStep = EditorRenderRecoveryStep::refreshCompositing;
        awaitingStepCompletion = true;
        return EditorRenderHealthAction::recover(EditorRenderRecoveryStep::refreshCompositing);
    }
    return EditorRenderHealthAction::probe(configuration.probeDelay);
}

EditorRenderHealthAction EditorRenderHealthPolicy::handleProbeResult(EditorRenderProbeResult result, double now)
{
    if (!episodeTrigger || awaitingStepCompletion)
        return EditorRenderHealthAction::none();
    lastEventAt = now;
    switch (result) {
    case EditorRenderProbeResult::painted:
        endEpisode();
        return EditorRenderHealthAction::none();
    case EditorRenderProbeResult::framesStalled:
        unresponsiveProbes = 0;
        if (!lastStep)
            return beginStep(EditorRenderRecoveryStep::refreshCompositing, now);
        if (*lastStep == EditorRenderRecoveryStep::refreshCompositing)
            return beginStep(EditorRenderRecoveryStep::reloadPage, now);
        if (*lastStep == EditorRenderRecoveryStep::reloadPage)
            return beginStep(EditorRenderRecoveryStep::replaceWebView, now);
        endEpisode();
        return EditorRenderHealthAction::giveUp();
    case EditorRenderProbeResult::documentHidden:
    case EditorRenderProbeResult::notVisible:
    case EditorRenderProbeResult::notLoaded:
        if (++inconclusiveProbes <= configuration.maxInconclusiveProbes)
            return EditorRenderHealthAction::probe(configuration.inconclusiveRetryDelay);
        endEpisode();
        return EditorRenderHealthAction::none();
    case EditorRenderProbeResult::unresponsive:
        if (++unresponsiveProbes < configuration.maxUnresponsiveProbes)
            return EditorRenderHealthAction::probe(configuration.unresponsiveRetryDelay);
        if (lastStep == EditorRenderRecoveryStep::replaceWebView) {
            endEpisode();
            return EditorRenderHealthAction::giveUp();
        }
        unresponsiveProbes = 0;
        return beginStep(EditorRenderRecoveryStep::replaceWebView, now);
    }
    return EditorRenderHealthAction::none();
}

EditorRenderHealthAction EditorRenderHealthPolicy::beginStep(EditorRenderRecoveryStep step, double now)
{
    if (step != EditorRenderRecoveryStep::refreshCompositing) {
        heavyRecoveryTimes.removeIf([&](double h) { return now - h >= configuration.heavyRecoveryWindow; });
        if (heavyRecoveryTimes.size() >= configuration.maxHeavyRecoveriesPerWindow) {
            endEpisode();
            return EditorRenderHealthAction::giveUp();
        }
        heavyRecoveryTimes.append(now);
    }
    lastStep = step;
    awaitingStepCompletion = true;
    inconclusiveProbes = 0;
    return EditorRenderHealthAction::recover(step);
}

EditorRenderHealthAction EditorRenderHealthPolicy::handleStepCompletion(double now)
{
    if (!episodeTrigger || !awaitingStepCompletion)
        return EditorRenderHealthAction::none();
    lastEventAt = now;
    awaitingStepCompletion = false;
    return EditorRenderHealthAction::probe(configuration.verifyDelay);
}

EditorRenderHealthAction EditorRenderHealthPolicy::handleProcessTermination(double now)
{
    terminationTimes.removeIf([&](double h) { return now - h >= configuration.terminationWindow; });
    const qsizetype before = terminationTimes.size();
    terminationTimes.append(now);
    if (before < configuration.maxTerminationsPerWindow) {
        startEpisode(EpisodeTrigger::processTerminated, now);
        lastStep = EditorRenderRecoveryStep::reloadPage;
        awaitingStepCompletion = true;
        return EditorRenderHealthAction::recover(EditorRenderRecoveryStep::reloadPage);
    }
    episodeTrigger.reset();
    awaitingStepCompletion = false;
    inconclusiveProbes = 0;
    unresponsiveProbes = 0;
    return EditorRenderHealthAction::giveUp();
}
