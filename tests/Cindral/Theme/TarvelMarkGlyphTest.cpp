#include "Theme/TarvelMarkGlyph.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

void ensureApplication()
{
    if (!qApp) {
        static int argc = 1;
        static char name[] = "ThemeTests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

} // namespace

TEST(TarvelMarkShape, OutlineScalesIntoItsRectangle)
{
    const QPainterPath path = TarvelMarkShape::path(QRectF(0, 0, 100, 50));
    ASSERT_EQ(path.elementCount(), 1 + 4 * 3);
    EXPECT_EQ(QPointF(path.elementAt(0)), QPointF(18, 15));
    EXPECT_EQ(QPointF(path.elementAt(3)), QPointF(75, 6)); // end of the first curve
    EXPECT_EQ(QPointF(path.elementAt(12)), QPointF(18, 15));
}

TEST(TarvelMarkLayout, ScatteredAndSettledPlaces)
{
    const TarvelMarkLayout settled = TarvelMarkLayout::at(100, 1);
    EXPECT_NEAR(settled.tiles[0].shift.x(), -20.5, 1e-9);
    EXPECT_NEAR(settled.tiles[3].shift.y(), 20.5, 1e-9);
    EXPECT_EQ(settled.tiles[1].angle, 10);
    EXPECT_EQ(settled.centreOpacity, 1);
    EXPECT_EQ(settled.centreScaleY, 1);
    EXPECT_NEAR(settled.tileSide, 43, 1e-9);
    const TarvelMarkLayout scattered = TarvelMarkLayout::at(100, 0);
    EXPECT_NEAR(scattered.tiles[2].shift.x(), -34, 1e-9);
    EXPECT_EQ(scattered.tiles[0].angle, -22);
    EXPECT_EQ(scattered.centreOpacity, 0);
    EXPECT_NEAR(scattered.centreScaleY, 0.2, 1e-9);
    EXPECT_NEAR(TarvelMarkLayout::at(100, 0, 0.44, 0.33, 0.205).tiles[1].shift.x(), 33, 1e-9);
}

TEST(TarvelMarkGlyph, ReducedMotionShowsTheSettledMarkAtOnce)
{
    ensureApplication();
    int clicks = 0;
    TarvelMarkGlyph glyph([&] { ++clicks; }, 76, 0.35);
    glyph.setReduceMotion(true);
    glyph.show();
    EXPECT_TRUE(glyph.isSettled());
    EXPECT_FALSE(glyph.isBreathing());
    EXPECT_EQ(glyph.toolTip(), "About Tarvel");
    EXPECT_EQ(glyph.accessibleDescription(), "Opens About Tarvel");
    QTest::mouseClick(&glyph, Qt::LeftButton, {}, QPoint(38, 38));
    EXPECT_EQ(clicks, 1);
    QTest::mouseClick(&glyph, Qt::LeftButton, {}, QPoint(1, 1)); // outside the rounded corner
    EXPECT_EQ(clicks, 1);

    TarvelMarkGlyph decorative({}, 30, 0);
    EXPECT_EQ(decorative.accessibleDescription(), "");
    EXPECT_EQ(decorative.toolTip(), "About Tarvel");
    decorative.show();
    QTest::qWait(700);
    EXPECT_TRUE(decorative.isSettled());
}

TEST(TarvelSeal, StaticUnlessItSettlesOnAppear)
{
    ensureApplication();
    TarvelSeal still(40, false);
    still.show();
    EXPECT_EQ(still.scale(), 1);
    EXPECT_EQ(still.opacity(), 1);
    TarvelSeal popping(40, true);
    EXPECT_DOUBLE_EQ(popping.scale(), 0.82);
    EXPECT_DOUBLE_EQ(popping.opacity(), 0.72);
    popping.setReduceMotion(true);
    popping.show();
    EXPECT_EQ(popping.scale(), 1);
}
