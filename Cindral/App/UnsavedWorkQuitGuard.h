#pragma once

#include <QString>

#include <functional>
#include <optional>

// Whether unsaved text holds a quit: the source-file editor first, then the
// main window's Markdown tabs, then the standalone editor windows. Main
// thread only.
namespace UnsavedWorkQuitGuard {

// What the guard asks of the store, the editor sessions and the user.
struct Hooks {
    // Saves the source file when it has edits; true when nothing unsaved is left.
    std::function<bool()> settleSourceFileBeforeQuit;
    // The name of the source file shown, if any.
    std::function<std::optional<QString>()> presentedSourceFileName;
    std::function<bool()> hasUnsavedMarkdownTabs;
    // Runs the action once the tabs are resolved; true when it ran at once.
    std::function<bool(std::function<void()> terminate)> runAfterResolvingUnsavedTabs;
    std::function<int()> standaloneEditorBufferCount;
    std::function<void()> showMainWindow;
    // The alerts; each answers true for its first button.
    std::function<bool(const QString& fileName)> confirmQuitAfterSaveFailure;
    std::function<bool(int count)> confirmQuitWithUnsavedEditorWindows;
    // Records the clean shutdown and quits, for a quit the tabs held.
    std::function<void()> terminate;
};

// True when the application must stay running.
bool shouldHoldQuit(const Hooks& hooks);

// The texts of the two alerts.
QString saveFailureTitle(const QString& fileName);
QString unsavedEditorWindowsTitle(int count);

// The modal alerts themselves.
bool confirmQuitAfterSaveFailure(const QString& fileName);
bool confirmQuitWithUnsavedEditorWindows(int count);

} // namespace UnsavedWorkQuitGuard
