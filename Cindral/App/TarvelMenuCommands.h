#pragma once

#include <QMap>
#include <QString>

#include <functional>

class AppDelegate;
class QMenu;

// What the Window and Help menus ask of the store and the help pages. An
// operation that is not installed leaves its item without effect.
struct TarvelMenuHooks {
    // Display text of each global shortcut by action raw value.
    std::function<QMap<QString, QString>()> shortcutTexts;
    std::function<bool()> hasVault;
    std::function<void()> openUserGuide;
    std::function<void()> startFirstCitedAnswerTour;
    std::function<void()> restoreStartHereChecklist;
    // Raises a store flag by name ("isKeyboardShortcutsPresented", ...).
    std::function<void(const QString& flag)> raiseFlag;
    std::function<void()> openFeedbackReport;
    std::function<void()> openCommunityPage;
    std::function<void()> copyDiagnosticReport;
};

namespace TarvelMenuCommands {

// The default binding shown when the store has none for an action.
QString defaultShortcutText(const QString& action);

// The Window menu's additions: show the main window and the global actions
// that the hot keys trigger. Titles are read again each time the menu opens.
void addWindowCommands(QMenu* menu, AppDelegate* delegate, const TarvelMenuHooks& hooks);
// The Help menu.
void addHelpCommands(QMenu* menu, AppDelegate* delegate, const TarvelMenuHooks& hooks);

} // namespace TarvelMenuCommands
