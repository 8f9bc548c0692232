#pragma once

#include "Views/Editor/EditorPageCommand.h"

#include <QKeySequence>
#include <QList>
#include <QString>

#include <functional>

class CaptureStore;
class QMenu;
class QMenuBar;
class QWebEngineView;
class QWidget;

// The editor's menu commands: About and Undo/Redo, editor navigation and text
// size in the View menu, and the Format menu. Commands reach the Markdown
// editor whose page is nearest to the focus of the active window; without one,
// bold, italic, underline and undo fall back to the focused text widget.
namespace EditorMenuCommands {

// Editor text size steps (points).
constexpr double textSizeStep = 1;
constexpr double largestTextSize = 32;
constexpr double smallestTextSize = 11;
constexpr double actualTextSize = 15;
double increasedTextSize(double current);
double decreasedTextSize(double current);

// One Format menu item; an empty format name marks a separator.
struct FormatItem {
    QString title;
    QKeySequence shortcut;
    QString formatName;
};
// The Format menu's top level; "Style" and "Lists" are the submenus after "Wikilink".
QList<FormatItem> formatItems();
QList<FormatItem> styleItems();
QList<FormatItem> listItems();

// The web view nearest to `focus`: `focus` and each of its ancestors in turn,
// each searched depth-first in pre-order; when nothing is found and the focus
// belongs to web content, the first one in `window`. `isWebView` decides what
// counts (a QWebEngineView by default).
QWidget* nearestWebView(QWidget* focus, QWidget* window,
                        const std::function<bool(const QWidget*)>& isWebView = {});
// The editor web view of the active window's focus, or none.
QWebEngineView* focusedEditorWebView();

// The command and the script that apply a format in an editor page.
EditorPageCommand formatCommand(const QString& formatName);
QString formatScript(const QString& formatName);

// Applies the format in the focused editor. Without one, "bold", "italic" and
// "underline" toggle that style in the focused rich-text widget; other names
// do nothing.
void applyEditorFormat(const QString& formatName);
void applyEditorFormat(const QString& formatName, QWidget* focus, QWidget* window);
// Undo (or redo) in the focused editor page, else in the focused text widget;
// inside other web content nothing; else the first widget up from the focus
// that can undo.
void performUndoRedo(bool redo);
void performUndoRedo(bool redo, QWidget* focus, QWidget* window);

// What the commands work on. The store gives the text size; an operation that
// is not installed leaves its item disabled (or, for About, absent).
struct Context {
    CaptureStore* store = nullptr;
    // The editor session's history moves; the history itself is the store's.
    std::function<void()> navigateBack;
    std::function<void()> navigateForward;
    std::function<void()> showAboutPanel;
    // Decided when the items are built: absent when updates cannot be checked.
    std::function<bool()> canCheckForUpdates;
    std::function<void()> checkForUpdates;
    // Where formats and undo go; the focused editor by default.
    std::function<void(const QString& formatName)> applyFormat;
    std::function<void(bool redo)> undoRedo;
};

// "About Tarvel" and, when updates can be checked, "Check for Updates…".
void installApplicationInfoCommands(QMenu* menu, const Context& context);
// "Undo" and "Redo".
void installUndoRedoCommands(QMenu* menu, const Context& context);
// "Back", "Forward" and the three text-size items.
void installEditorViewCommands(QMenu* viewMenu, const Context& context);
// The "Format" menu, added to the menu bar.
QMenu* installFormatMenu(QMenuBar* menuBar, const Context& context);
// The same items in a given menu (tests, context menus).
void addFormatItems(QMenu* menu, const Context& context);

} // namespace EditorMenuCommands
