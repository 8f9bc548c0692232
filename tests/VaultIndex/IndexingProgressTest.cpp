#include "VaultIndex/IndexBuildProgressThrottle.h"
#include "VaultIndex/IndexingProgressPresentation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace cindral;

namespace {
QString str(const std::optional<QString>& line) { return line.value_or(QStringLiteral("<none>")); }
}

TEST(IndexBuildProgress, NormalisesAndComputesPercent)
{
    const IndexBuildProgress unknown(7, 0, false);
    EXPECT_EQ(unknown.done, 0);
    EXPECT_EQ(unknown.percent(), std::nullopt);
    EXPECT_FALSE(unknown.isTotalKnown());
    const IndexBuildProgress finished(7, 0, true);
    EXPECT_EQ(finished.percent(), 100);
    EXPECT_TRUE(finished.isTotalKnown());
    EXPECT_EQ(IndexBuildProgress(99, 100, false).percent(), 99);
    EXPECT_EQ(IndexBuildProgress(100, 100, false).percent(), 99);
    EXPECT_EQ(IndexBuildProgress(150, 100, false).done, 100);
    EXPECT_EQ(IndexBuildProgress(-3, -5, false), IndexBuildProgress(0, 0, false));
    EXPECT_EQ(IndexBuildProgress(1, 3, false).percent(), 33);
}

TEST(IndexBuildProgressThrottle, EmitsAtMostOncePerInterval)
{
    IndexBuildProgressThrottle throttle(0.5);
    EXPECT_TRUE(throttle.shouldEmit(0.0, false));
    EXPECT_FALSE(throttle.shouldEmit(0.3, false));
    EXPECT_TRUE(throttle.shouldEmit(0.5, false));
    EXPECT_TRUE(throttle.shouldEmit(0.6, true)); // final always passes and restarts the interval
    EXPECT_FALSE(throttle.shouldEmit(1.0, false));
    EXPECT_TRUE(throttle.shouldEmit(1.1, false));
    EXPECT_TRUE(throttle.shouldEmit(std::nan(""), false));

    EXPECT_EQ(IndexBuildProgressThrottle(-1).minimumInterval(), 0);
    EXPECT_EQ(IndexBuildProgressThrottle(std::nan("")).minimumInterval(), 0);
}

TEST(IndexingProgressSnapshot, CombinedAndShownPercent)
{
    IndexingProgressSnapshot s;
    EXPECT_EQ(s.computedPercent(), std::nullopt);
    s.vaultIndex = IndexBuildProgress(10, 10, true);
    EXPECT_EQ(s.computedPercent(), 100);
    s.evidence = IndexBuildProgress(0, 30, false);
    EXPECT_EQ(s.computedPercent(), 25);
    s.displayedPercentFloor = 60;
    EXPECT_EQ(s.percent(), 60);

    IndexingProgressSnapshot started;
    started.evidence = IndexBuildProgress(0, 0, false);
    EXPECT_EQ(started.computedPercent(), std::nullopt);
    EXPECT_EQ(started.percent(), std::nullopt);
    started.displayedPercentFloor = 37;
    EXPECT_EQ(started.percent(), 37);
    EXPECT_EQ(str(IndexingProgressPresentation::sidebarLine(started)), QStringLiteral("Building your index\u2026 37%"));
    started.evidence->isFinished = true;
    started.evidence->total = 0;
    EXPECT_EQ(started.percent(), 100);
}

TEST(IndexingProgressPresentation, SurfaceStates)
{
    using namespace IndexingProgressPresentation;
    IndexingProgressSnapshot vaultOnly;
    vaultOnly.vaultIndex = IndexBuildProgress(1, 4, false);
    IndexingProgressSnapshot evidenceOnly;
    evidenceOnly.evidence = IndexBuildProgress(3, 4, false);
    IndexingProgressSnapshot finished;
    finished.vaultIndex = IndexBuildProgress(4, 4, true);

    struct Case {
        IndexingSurface surface;
        bool buildingForVault;
        bool buildingForEvidence;
    };
    const Case cases[] = {
        {IndexingSurface::sidebar, true, true},        {IndexingSurface::exploreHub, true, true},
        {IndexingSurface::rovovezuv, true, true},      {IndexingSurface::vaultIndexTools, true, false},
        {IndexingSurface::search, true, false},        {IndexingSurface::integrity, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(IndexingSurfaces::toString(c.surface).toStdString());
        EXPECT_EQ(IndexingSurfaces::fromString(IndexingSurfaces::toString(c.surface)), c.surface);
        EXPECT_EQ(state(c.surface, vaultOnly),
                  c.buildingForVault ? IndexingSurfaceState::buildingWith(25) : IndexingSurfaceState::ready());
        EXPECT_EQ(state(c.surface, evidenceOnly),
                  c.buildingForEvidence ? IndexingSurfaceState::buildingWith(75) : IndexingSurfaceState::ready());
        EXPECT_EQ(state(c.surface, finished), IndexingSurfaceState::ready());
        EXPECT_EQ(state(c.surface, std::nullopt), IndexingSurfaceState::ready());
    }
    EXPECT_EQ(IndexingSurfaces::fromString("Sidebar"), std::nullopt);
}

TEST(IndexingProgressPresentation, Texts)
{
    using namespace IndexingProgressPresentation;
    EXPECT_EQ(buildingLine(std::nullopt), QStringLiteral("Building your index\u2026"));
    EXPECT_EQ(buildingLine(42), QStringLiteral("Building your index\u2026 42%"));
    EXPECT_EQ(accessibilityValue(std::nullopt), "In progress");
    EXPECT_EQ(accessibilityValue(7), "7 percent");

    IndexingProgressSnapshot s;
    EXPECT_EQ(str(sidebarLine(s)), "<none>");
    s.vaultIndex = IndexBuildProgress(1204, 5310, false);
    EXPECT_EQ(str(sidebarLine(s)), "Indexing 1,204 of 5,310");
    s.vaultIndex = IndexBuildProgress(0, 0, false);
    EXPECT_EQ(str(sidebarLine(s)), QStringLiteral("Building your index\u2026"));

    const std::pair<std::int64_t, const char*> counts[] = {
        {0, "0"}, {999, "999"}, {1000, "1,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
        {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
    };
    for (const auto& [n, text] : counts)
        EXPECT_EQ(groupedCount(n), text);
}
