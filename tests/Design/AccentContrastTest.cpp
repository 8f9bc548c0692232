#include "Design/AccentContrast.h"
#include "Design/TarvelMetrics.h"

#include <gtest/gtest.h>

#include <cmath>

namespace AC = cindral::AccentContrast;
namespace TarvelMetrics = cindral::TarvelMetrics;

namespace {

AC::Foreground foregroundOfHex(unsigned rgb)
{
    return AC::legibleForeground(((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0, (rgb & 0xFF) / 255.0);
}

} // namespace

TEST(AccentContrastTest, RelativeLuminance)
{
    EXPECT_DOUBLE_EQ(AC::relativeLuminance(1, 1, 1), 1.0);
    EXPECT_DOUBLE_EQ(AC::relativeLuminance(0, 0, 0), 0.0);
    EXPECT_DOUBLE_EQ(AC::relativeLuminance(1, 0, 0), 0.2126);
    EXPECT_DOUBLE_EQ(AC::relativeLuminance(0, 1, 0), 0.7152);
    EXPECT_DOUBLE_EQ(AC::relativeLuminance(0, 0, 1), 0.0722);
    EXPECT_DOUBLE_EQ(AC::relativeLuminance(2, -1, 0.5), AC::relativeLuminance(1, 0, 0.5));
    // The linear segment below the 0.03928 threshold.
    EXPECT_DOUBLE_EQ(AC::relativeLuminance(0.03, 0.03, 0.03), 0.03 / 12.92);
}

TEST(AccentContrastTest, ContrastRatio)
{
    EXPECT_DOUBLE_EQ(AC::contrastRatio(1, 0), 21.0);
    EXPECT_DOUBLE_EQ(AC::contrastRatio(0.3, 0.7), AC::contrastRatio(0.7, 0.3));
    EXPECT_DOUBLE_EQ(AC::contrastRatio(0.4, 0.4), 1.0);
}

TEST(AccentContrastTest, LegibleForeground)
{
    EXPECT_EQ(AC::legibleForeground(1, 1, 1), AC::Foreground::black);
    EXPECT_EQ(AC::legibleForeground(0, 0, 0), AC::Foreground::white);
    EXPECT_EQ(AC::legibleForeground(117 / 255.0, 117 / 255.0, 117 / 255.0), AC::Foreground::white);
    EXPECT_EQ(AC::legibleForeground(118 / 255.0, 118 / 255.0, 118 / 255.0), AC::Foreground::black);
    EXPECT_EQ(foregroundOfHex(0xB75B2E), AC::Foreground::white);
    EXPECT_EQ(foregroundOfHex(0x0A84FF), AC::Foreground::black);
}

TEST(TarvelMetricsTest, Values)
{
    EXPECT_EQ(TarvelMetrics::Radius::small, 4);
    EXPECT_EQ(TarvelMetrics::Radius::control, 8);
    EXPECT_EQ(TarvelMetrics::Radius::card, 12);
    EXPECT_EQ(TarvelMetrics::Radius::floating, 16);
    EXPECT_EQ(TarvelMetrics::Spacing::xSmall, 4);
    EXPECT_EQ(TarvelMetrics::Spacing::small, 8);
    EXPECT_EQ(TarvelMetrics::Spacing::medium, 12);
    EXPECT_EQ(TarvelMetrics::Spacing::large, 16);
    EXPECT_EQ(TarvelMetrics::Spacing::xLarge, 24);
    EXPECT_EQ(TarvelMetrics::hairline, 1);
    EXPECT_EQ(TarvelMetrics::selectionRail, 3);
    EXPECT_EQ(TarvelMetrics::navigationRowMinimumHeight, 28);
    EXPECT_EQ(TarvelMetrics::sidePanelDefaultWidth, 360);
}
