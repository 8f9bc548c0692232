#include "App/WorkspaceRouter.h"

#include <gtest/gtest.h>

TEST(WorkspaceRouter, ModalFamiliesStageTheNextPresentation)
{
    WorkspaceRouter router;
    int current = 0;
    QObject::connect(&router, &WorkspaceRouter::utilitySheetChanged, [&] { ++current; });

    const QUuid first = router.presentUtilitySheet(UtilitySheetDestination::whatsNew);
    ASSERT_TRUE(router.utilitySheet());
    EXPECT_EQ(router.utilitySheet()->generation, first);

    // A second request takes the first down and waits; a third one, while the
    // slot is empty, shows at once; the promotion then brings back the second.
    const QUuid second = router.presentUtilitySheet(UtilitySheetDestination::knownIssues);
    EXPECT_FALSE(router.utilitySheet());
    ASSERT_TRUE(router.stagedUtilitySheet());
    EXPECT_EQ(router.stagedUtilitySheet()->generation, second);
    router.presentUtilitySheet(UtilitySheetDestination::trustInfo);
    EXPECT_TRUE(router.isPresented(UtilitySheetDestination::trustInfo));
    router.presentStagedUtilitySheet();
    EXPECT_EQ(router.utilitySheet()->generation, second);
    EXPECT_FALSE(router.stagedUtilitySheet());

    // Stale dismissals and empty promotions change nothing and say nothing.
    const auto before = current;
    router.dismissUtilitySheet(first);
    router.presentStagedUtilitySheet();
    EXPECT_EQ(current, before);
    EXPECT_TRUE(router.utilitySheet());

    // The same destination again: staged with a new generation.
    const QUuid again = router.presentUtilitySheet(UtilitySheetDestination::knownIssues);
    EXPECT_NE(again, second);
    router.dismissUtilitySheet(second);
    router.presentStagedUtilitySheet();
    EXPECT_EQ(router.utilitySheet()->generation, again);

    // Families are independent.
    router.presentCaptureModal(CaptureModalDestination::quickCapture);
    EXPECT_FALSE(router.stagedUtilitySheet());
    EXPECT_TRUE(router.isPresented(CaptureModalDestination::quickCapture));
    router.setPresented(CaptureModalDestination::voiceCapture, false);
    EXPECT_TRUE(router.captureModal());
    router.setPresented(CaptureModalDestination::quickCapture, false);
    EXPECT_FALSE(router.captureModal());
}

TEST(WorkspaceRouter, DetailReturnsOneLevelAndNotifiesOnlyOnChange)
{
    WorkspaceRouter router;
    int changed = 0;
    QObject::connect(&router, &WorkspaceRouter::detailChanged, [&] { ++changed; });
    router.setDetail(router.detail());
    EXPECT_EQ(changed, 0);

    router.showDetail(DetailDestination::exploreHub);
    router.showDetail(DetailDestination::rovovezuv, DetailDestination::exploreHub);
    const QUuid stale = QUuid::createUuid();
    router.returnFromDetail(stale);
    EXPECT_EQ(router.detail().destination, DetailDestination::rovovezuv);
    router.returnFromDetail(router.detail().generation);
    EXPECT_EQ(router.detail().destination, DetailDestination::exploreHub);
    router.setPresented(DetailDestination::exploreHub, false);
    EXPECT_EQ(router.detail().destination, DetailDestination::browse);
    EXPECT_EQ(changed, 4);

    router.setPresented(ShellInspectorDestination::review, true);
    const QUuid review = router.shellInspector()->generation;
    router.setPresented(ShellInspectorDestination::review, true);
    EXPECT_NE(router.shellInspector()->generation, review);
    router.setPresented(ShellInspectorDestination::askTarvel, false);
    EXPECT_TRUE(router.shellInspector());
    router.dismissShellInspector(router.shellInspector()->generation);
    EXPECT_FALSE(router.shellInspector());
}
