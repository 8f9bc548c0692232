#pragma once

#include <QKeySequence>
#include <QString>

#include <functional>

class CaptureStore;
class QMenu;
class QWidget;

// The View menu's group for working in the main window: meeting note, quick
// capture, the inspectors, the vault tools, focus mode, the pane layout,
// starring, appearance and theme, and vault maintenance; then full screen.
// Titles and enabled states are read from the store when the menu opens and
// whenever the store areas they depend on change; each action reads the store
// again when chosen.
namespace ViewMenuCommands {

struct Context {
    CaptureStore* store = nullptr;
    // Brings the main window forward (the application delegate's); nothing when absent.
    std::function<void()> showMainWindow;

    // Replace the store's own answers where set.
    std::function<void()> presentQuickCapture;   // the store's quick-capture flag by default
    std::function<bool()> isSelectedTabDraft;    // the store's selected open tab by default
    std::function<void()> refreshVaultFileTrees; // the store's refresh by default

    // Operations of other areas. An item whose operation is not installed is
    // disabled.
    std::function<bool()> isMeetingRecording;  // the one-page minutes session records
    std::function<void()> presentMeetingNote;
    std::function<void()> toggleStarForSelectedNote;
    std::function<void()> ingestVault;
    // Fills the "Theme" submenu for a light or dark appearance.
    std::function<void(QMenu* themeMenu, bool isDark)> buildThemeMenu;
    // Whether the desktop draws dark (for the "Follow System" appearance).
    std::function<bool()> systemIsDark;
    // The window "Enter Full Screen" acts on: the main window by default.
    std::function<QWidget*()> fullScreenWindow;
};

// Whether the theme items are built as dark for a stored appearance.
bool themeIsDark(const QString& appearance, bool systemIsDark);

// Appends the group (and "Enter Full Screen") to the View menu.
void install(QMenu* viewMenu, const Context& context);

} // namespace ViewMenuCommands
