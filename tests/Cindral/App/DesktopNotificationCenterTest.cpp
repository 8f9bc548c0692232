#include "Platform/DesktopNotificationCenter.h"
#include "Platform/GlobalHotKeyCenter.h"

#include <gtest/gtest.h>

TEST(DesktopNotificationCenter, ResponseMapKeepsUsableValuesAsText)
{
    const QVariantMap info{{"sourcePath", "/v/Tasks.md"}, {"createdAt", 1700000000.0}, {"entryText", "Call Ana"}};
    const auto map = DesktopNotificationCenter::responseMap(info, "TARVEL_TASK_DONE");
    EXPECT_EQ(map.value("sourcePath"), "/v/Tasks.md");
    EXPECT_EQ(map.value("createdAt"), "1700000000.0");
    EXPECT_EQ(map.value("entryText"), "Call Ana");
    EXPECT_EQ(map.value("actionIdentifier"), "TARVEL_TASK_DONE");

    EXPECT_EQ(DesktopNotificationCenter::responseMap({{"createdAt", 1700000000.25}}, "x").value("createdAt"),
              "1700000000.25");
    EXPECT_EQ(DesktopNotificationCenter::responseMap({{"createdAt", "17.5"}}, "x").value("createdAt"), "17.5");

    // Values of other types are left out.
    const auto sparse = DesktopNotificationCenter::responseMap({{"sourcePath", 3}, {"entryText", QVariant()}}, "default");
    EXPECT_EQ(sparse.keys(), QStringList{"actionIdentifier"});
}

TEST(GlobalHotKeyCenter, EveryActionGetsAStateAndOnlyTheFirstHolderOfAKeyCounts)
{
    using State = GlobalShortcutRegistrationState;
    GlobalShortcutTable table = builtInGlobalShortcuts();
    table[GlobalShortcutAction::askTarvel] = table.value(GlobalShortcutAction::quickCapture); // same keys, later action
    table[GlobalShortcutAction::dailyNote].isEnabled = false;
    const auto states = GlobalHotKeyCenter::statesWithoutSystemBinding(table);
    EXPECT_EQ(states.size(), 6);
    EXPECT_EQ(states.value(GlobalShortcutAction::quickCapture), State::unavailable);
    EXPECT_EQ(states.value(GlobalShortcutAction::voiceCapture), State::unavailable);
    EXPECT_EQ(states.value(GlobalShortcutAction::askTarvel), State::duplicate);
    EXPECT_EQ(states.value(GlobalShortcutAction::dailyNote), State::disabled) << "turned off";
    EXPECT_EQ(states.value(GlobalShortcutAction::showTarvel), State::disabled) << "no binding";

    // A turned-off binding holds no keys: the next action with them is not a duplicate.
    table[GlobalShortcutAction::quickCapture].isEnabled = false;
    EXPECT_EQ(GlobalHotKeyCenter::statesWithoutSystemBinding(table).value(GlobalShortcutAction::askTarvel),
              State::unavailable);
}
