#include "App/UnsavedWorkQuitGuard.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(UnsavedWorkQuitGuard, AsksTheThreePlacesInOrder)
{
    using namespace UnsavedWorkQuitGuard;
    QStringList log;
    Hooks hooks;
    hooks.settleSourceFileBeforeQuit = [] { return true; };
    hooks.hasUnsavedMarkdownTabs = [] { return false; };
    hooks.standaloneEditorBufferCount = [] { return 0; };
    hooks.showMainWindow = [&] { log << "show"; };
    hooks.confirmQuitAfterSaveFailure = [&](const QString& name) {
        log << "save-failed:" + name;
        return true;
    };
    hooks.confirmQuitWithUnsavedEditorWindows = [&](int count) {
        log << "windows:" + QString::number(count);
        return false;
    };
    EXPECT_FALSE(shouldHoldQuit(hooks));
    EXPECT_TRUE(log.isEmpty());

    hooks.standaloneEditorBufferCount = [] { return 3; };
    EXPECT_FALSE(shouldHoldQuit(hooks));
    EXPECT_EQ(log, QStringList{"windows:3"});

    log.clear();
    bool ranAtOnce = false;
    hooks.hasUnsavedMarkdownTabs = [] { return true; };
    hooks.runAfterResolvingUnsavedTabs = [&](std::function<void()>) { return ranAtOnce; };
    EXPECT_TRUE(shouldHoldQuit(hooks));
    EXPECT_EQ(log, QStringList{"show"});
    ranAtOnce = true;
    EXPECT_FALSE(shouldHoldQuit(hooks));

    log.clear();
    hooks.settleSourceFileBeforeQuit = [] { return false; };
    EXPECT_TRUE(shouldHoldQuit(hooks));
    EXPECT_EQ(log, QStringList{"save-failed:the open file"});
    hooks.presentedSourceFileName = [] { return std::optional<QString>(QStringLiteral("data.csv")); };
    shouldHoldQuit(hooks);
    EXPECT_EQ(log.back(), "save-failed:data.csv");

    EXPECT_EQ(unsavedEditorWindowsTitle(1), "You have unsaved changes in 1 file open in editor windows.");
    EXPECT_EQ(unsavedEditorWindowsTitle(3), "You have unsaved changes in 3 files open in editor windows.");
    EXPECT_EQ(saveFailureTitle("a.md"), "Tarvel couldn't save a.md.");
}
