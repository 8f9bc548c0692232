#include "Diagnostics/PerfBudgets.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(PerfBudgetsTest, TheLaunchSampleCountsWholeMillisecondsAndNeverLessThanZero)
{
    const QDateTime start = QDateTime::fromString(QStringLiteral("2026-03-01T09:00:00Z"), Qt::ISODate);
    const struct {
        qint64 elapsedMs;
        double expected;
    } cases[] = {{1234, 1234}, {0, 0}, {-50, 0}};
    for (const auto& c : cases) {
        const PerfBudgets::Sample sample = PerfBudgets::launchSample(start, start.addMSecs(c.elapsedMs));
        EXPECT_EQ(sample.operation, PerfBudgets::Operation::launch);
        EXPECT_EQ(sample.durationMs, c.expected) << c.elapsedMs;
    }
    EXPECT_EQ(rawValue(PerfBudgets::Operation::noteSwitchDirty), QStringLiteral("noteSwitchDirty"));
}
