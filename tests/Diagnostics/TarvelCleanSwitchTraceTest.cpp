#include "Diagnostics/TarvelCleanSwitchTrace.h"

#include <gtest/gtest.h>

using cindral::TarvelCleanSwitchTrace;
using Stage = TarvelCleanSwitchTrace::Stage;

TEST(TarvelCleanSwitchTrace, AStageStartsAndEndsOnce)
{
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1'800'000'000, Qt::UTC);
    TarvelCleanSwitchTrace trace(QStringLiteral("/v/a.md"));
    trace.begin(Stage::rowToStore, t0);
    trace.begin(Stage::rowToStore, t0.addMSecs(5));
    EXPECT_EQ(trace.starts.value(Stage::rowToStore), t0) << "a stage that started keeps its start";

    trace.end(Stage::rowToStore, t0.addMSecs(12));
    trace.end(Stage::rowToStore, t0.addMSecs(40));
    EXPECT_EQ(trace.durations.value(Stage::rowToStore), 12);
    const auto interval = trace.intervals.constFind(Stage::rowToStore);
    ASSERT_NE(interval, trace.intervals.constEnd());
    EXPECT_EQ(interval->endedAt(), t0.addMSecs(12));
    EXPECT_EQ(interval->name(), QStringLiteral("rowToStore"));

    trace.end(Stage::render, t0.addMSecs(50));
    EXPECT_FALSE(trace.durations.contains(Stage::render)) << "a stage that never began has no duration";
}
