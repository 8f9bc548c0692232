#include "Theme/TarvelInkSetEnvironmentKey.h"
#include "Theme/TarvelSegmentedControl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace cindral;

namespace {

using Control = TarvelSegmentedControl;

void ensureApplication()
{
    if (!qApp) {
        static int argc = 1;
        static char name[] = "ThemeTests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
}

QList<Control::Segment> threeSegments()
{
    return {{QVariant("day"), "Day", std::nullopt, true, QString("review.day")},
            {QVariant("week"), "Week", QString("view-calendar"), true, std::nullopt},
            {QVariant("month"), "Month", QString("view-calendar"), false, std::nullopt}};
}

QColor qcolor(const TarvelThemeColor& c, double opacity = 1)
{
    return QColor::fromRgbF(float(c.red), float(c.green), float(c.blue), float(c.alpha * opacity));
}

} // namespace

TEST(TarvelSegmentedControl, TapCallsBackBeforeWritingTheSelection)
{
    ensureApplication();
    QStringList seen;
    Control* control = nullptr;
    Control widget("day", threeSegments(), false, Control::SelectionStyle::solid,
                   [&](const QVariant& value) { seen << value.toString() + "/" + control->selection().toString(); });
    control = &widget;
    QSignalSpy spy(&widget, &Control::selectionChanged);
    widget.segmentButtons()[1]->click();
    widget.segmentButtons()[1]->click(); // the selected one again
    EXPECT_EQ(seen, QStringList({"week/day", "week/week"}));
    EXPECT_EQ(spy.count(), 2);
    EXPECT_EQ(widget.selection(), QVariant("week"));
}

TEST(TarvelSegmentedControl, SelectionDividersAndAccessibility)
{
    ensureApplication();
    Control solid("nothing", threeSegments(), true, Control::SelectionStyle::solid);
    EXPECT_EQ(solid.dividerCount(), 2);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(solid.isSelected(i));
    auto duplicates = threeSegments();
    duplicates[2].value = "day";
    Control twice("day", duplicates, false, Control::SelectionStyle::soft);
    EXPECT_TRUE(twice.isSelected(0));
    EXPECT_TRUE(twice.isSelected(2));
    Control inspector("day", threeSegments(), true, Control::SelectionStyle::inspector);
    EXPECT_EQ(inspector.dividerCount(), 0);
    Control empty("day", {}, false, Control::SelectionStyle::solid);
    EXPECT_EQ(empty.dividerCount(), 0);
    EXPECT_TRUE(empty.segmentButtons().isEmpty());

    EXPECT_EQ(solid.segmentButtons()[0]->objectName(), "review.day");
    EXPECT_EQ(solid.segmentButtons()[1]->objectName(), "");
    EXPECT_EQ(solid.segmentButtons()[2]->toolTip(), "Month");
    EXPECT_EQ(solid.segmentButtons()[2]->accessibleName(), "Month");
    const QSize iconOnly = solid.segmentButtons()[2]->sizeHint();
    EXPECT_GE(iconOnly.width(), 34);
    EXPECT_GE(iconOnly.height(), 28);
    EXPECT_EQ(threeSegments()[0].id(), size_t(qHash(QString("Day"))));
    EXPECT_EQ(threeSegments()[1].id(), size_t(qHash(QString("Week")) ^ qHash(QString("view-calendar"))));
}

TEST(TarvelSegmentedControl, ColoursComeFromTheInkSet)
{
    ensureApplication();
    QWidget root;
    const InkSet ink = TarvelInkSet(TarvelInkSet::indigo).resolvedInkSet(false, false);
    TarvelInkSetEnvironmentKey::setInkSet(&root, ink);
    const QColor clear(0, 0, 0, 0);
    auto* solid = new Control("week", threeSegments(), false, Control::SelectionStyle::solid, {}, &root);
    EXPECT_EQ(solid->coloursOf(1).fill, qcolor(ink.roles.accent));
    EXPECT_EQ(solid->coloursOf(1).foreground, qcolor(ink.roles.onAccent));
    EXPECT_EQ(solid->coloursOf(1).border, clear);
    EXPECT_EQ(solid->coloursOf(0).foreground, qcolor(ink.roles.secondary));
    EXPECT_EQ(solid->coloursOf(0).fill, clear);

    auto* soft = new Control("week", threeSegments(), false, Control::SelectionStyle::soft, {}, &root);
    EXPECT_EQ(soft->coloursOf(1).fill, qcolor(ink.roles.accentSoft));
    EXPECT_EQ(soft->coloursOf(1).border, qcolor(ink.roles.accent, 0.38));
    EXPECT_EQ(soft->coloursOf(0).border, clear);

    auto* inspector = new Control("week", threeSegments(), true, Control::SelectionStyle::inspector, {}, &root);
    EXPECT_EQ(inspector->coloursOf(1).fill, qcolor(ink.roles.paper));
    EXPECT_EQ(inspector->coloursOf(1).foreground, qcolor(ink.roles.label));
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(inspector->segmentButtons()[0], &enter);
    EXPECT_EQ(inspector->hoveredSegment(), QVariant("day"));
    EXPECT_EQ(inspector->coloursOf(0).fill, qcolor(ink.roles.inactiveSelection));
    EXPECT_EQ(inspector->coloursOf(0).border, clear);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(inspector->segmentButtons()[0], &leave);
    EXPECT_FALSE(inspector->hoveredSegment());
    EXPECT_EQ(inspector->coloursOf(0).fill, clear);
}
