#include "Views/Editor/EditorRenderHealthPolicy.h"

#include <gtest/gtest.h>

using Action = EditorRenderHealthAction;
using Step = EditorRenderRecoveryStep;
using Probe = EditorRenderProbeResult;

TEST(EditorRenderHealthPolicy, StallsProbeThenEscalateStepByStep)
{
    EditorRenderHealthPolicy policy;
    EXPECT_EQ(policy.handleMainThreadStall(1.9, 0), Action::none());
    EXPECT_EQ(policy.handleMainThreadStall(2.0, 0), Action::probe(0.25));
    EXPECT_EQ(policy.handleMainThreadStall(3.0, 10), Action::none()) << "absorbed by the running episode";
    EXPECT_EQ(policy.handleProbeResult(Probe::framesStalled, 1), Action::recover(Step::refreshCompositing));
    EXPECT_EQ(policy.handleProbeResult(Probe::framesStalled, 1.1), Action::none()) << "awaiting the step";
    EXPECT_EQ(policy.handleStepCompletion(2), Action::probe(0.6));
    EXPECT_EQ(policy.handleProbeResult(Probe::framesStalled, 3), Action::recover(Step::reloadPage));
    policy.handleStepCompletion(4);
    EXPECT_EQ(policy.handleProbeResult(Probe::framesStalled, 5), Action::recover(Step::replaceWebView));
    policy.handleStepCompletion(6);
    EXPECT_EQ(policy.handleProbeResult(Probe::framesStalled, 7), Action::giveUp());
    EXPECT_FALSE(policy.episodeTrigger);

    EXPECT_EQ(policy.handleMainThreadStall(9.0, 100), Action::recover(Step::refreshCompositing)) << "severe stall";
    policy.handleStepCompletion(101);
    EXPECT_EQ(policy.handleProbeResult(Probe::painted, 102), Action::none());
    EXPECT_FALSE(policy.episodeTrigger);
}

TEST(EditorRenderHealthPolicy, InconclusiveAndUnresponsiveProbes)
{
    EditorRenderHealthPolicy policy;
    policy.handleMainThreadStall(3, 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(policy.handleProbeResult(Probe::notVisible, i), Action::probe(2.0));
    EXPECT_EQ(policy.handleProbeResult(Probe::documentHidden, 6), Action::none());
    EXPECT_FALSE(policy.episodeTrigger);

    policy.handleMainThreadStall(3, 100);
    EXPECT_EQ(policy.handleProbeResult(Probe::unresponsive, 101), Action::probe(1.0));
    EXPECT_EQ(policy.handleProbeResult(Probe::unresponsive, 102), Action::probe(1.0));
    EXPECT_EQ(policy.handleProbeResult(Probe::unresponsive, 103), Action::recover(Step::replaceWebView));
}

TEST(EditorRenderHealthPolicy, HeavyStepsAndTerminationsAreCapped)
{
    EditorRenderHealthPolicy policy;
    policy.heavyRecoveryTimes = {0, 1, 2};
    policy.handleMainThreadStall(3, 10);
    policy.lastStep = Step::refreshCompositing;
    EXPECT_EQ(policy.handleProbeResult(Probe::framesStalled, 11), Action::giveUp());

    EditorRenderHealthPolicy terminations;
    EXPECT_EQ(terminations.handleProcessTermination(0), Action::recover(Step::reloadPage));
    EXPECT_EQ(terminations.handleProcessTermination(1), Action::recover(Step::reloadPage));
    EXPECT_EQ(terminations.handleProcessTermination(2), Action::recover(Step::reloadPage));
    EXPECT_EQ(terminations.handleProcessTermination(3), Action::giveUp());
    EXPECT_EQ(terminations.terminationTimes.size(), 4);
    EXPECT_EQ(terminations.handleProcessTermination(20), Action::recover(Step::reloadPage)) << "the window slid on";
    EXPECT_TRUE(terminations.heavyRecoveryTimes.isEmpty());
}
