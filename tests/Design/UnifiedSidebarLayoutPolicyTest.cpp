#include "Design/UnifiedSidebarLayoutPolicy.h"

#include <gtest/gtest.h>

namespace Policy = cindral::UnifiedSidebarLayoutPolicy;
using Policy::Context;
using Policy::Input;
using Policy::Layout;

namespace {

Input input(double available, Context context = Context::library, bool sidebar = true, bool list = true,
            double editorMinimum = 360, double inspector = 0, double divider = 0,
            std::optional<double> sidebarWidth = std::nullopt, std::optional<double> listWidth = std::nullopt)
{
    return Input{available, inspector, sidebar, list, sidebarWidth, listWidth, context, editorMinimum, divider};
}

} // namespace

TEST(UnifiedSidebarLayoutPolicyTest, Constants)
{
    EXPECT_EQ(Policy::threeColumnFloor, 780);
    EXPECT_EQ(Policy::threeColumnFloor,
              Policy::sidebarMinimumWidth + Policy::listMinimumWidth + Policy::singleEditorMinimumWidth);
}

TEST(UnifiedSidebarLayoutPolicyTest, Layouts)
{
    struct Case { const char* name; Input in; Layout out; };
    const std::optional<double> none;
    const Case cases[] = {
        {"wide library", input(1200), {1200, 220, 260, 720}},
        {"790", input(790), {790, 210, 220, 360}},
        {"at the floor", input(780), {780, 200, 220, 360}},
        {"below the floor: list alone", input(779), {779, none, 260, 519}},
        {"neither fits", input(560), {560, none, none, 560}},
        {"inspector and dividers", input(1300, Context::library, true, true, 360, 80, 20), {1200, 220, 260, 720}},
        {"negative inspector, divider and editor minimum", input(700, Context::library, true, true, -5, -10, -1),
         {700, 220, 260, 220}},
        {"inspector wider than the window", input(300, Context::library, true, true, 360, 500), {0, none, none, 0}},
        {"preferred widths clamped", input(1400, Context::library, true, true, 360, 0, 0, 500, 100), {1400, 280, 220, 900}},
        {"sidebar only", input(600, Context::library, true, false), {600, 220, 240, 380}},
        {"sidebar only too narrow", input(559, Context::library, true, false), {559, none, none, 559}},
        {"list only", input(600, Context::library, false, true), {600, none, 240, 360}},
        {"neither requested", input(1200, Context::library, false, false), {1200, none, none, 1200}},
        {"workspace never shows the list", input(1200, Context::workspace), {1200, 220, none, 980}},
        {"workspace without sidebar", input(1200, Context::workspace, false, true), {1200, none, none, 1200}},
        {"focus", input(1200, Context::focus), {1200, none, none, 1200}},
        {"editor only", input(1200, Context::editorOnly), {1200, none, none, 1200}},
    };
    for (const Case& c : cases) {
        Layout expected = c.out;
        // Sidebar-only rows carry no list.
        if (std::string(c.name).starts_with("sidebar only") && expected.sidebarWidth) {
            expected.listWidth = std::nullopt;
            expected.editorWidth = expected.contentWidth - *expected.sidebarWidth;
        }
        EXPECT_EQ(Policy::layout(c.in), expected) << c.name;
    }
    const Layout three = Policy::layout(input(1200));
    EXPECT_TRUE(three.isThreeColumn());
    EXPECT_TRUE(three.showsSidebar());
    const Layout listOnly = Policy::layout(input(779));
    EXPECT_FALSE(listOnly.showsSidebar());
    EXPECT_TRUE(listOnly.showsList());
    EXPECT_FALSE(listOnly.isThreeColumn());
}
