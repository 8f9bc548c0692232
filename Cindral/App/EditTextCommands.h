#pragma once

#include "App/EditorFindAction.h"
#include "App/EditorTextAction.h"

#include <QString>
#include <QStringList>

#include <functional>

class QMenu;
class QObject;
class QWebEngineView;

// What the Edit menu's text commands read each time they are refreshed.
struct EditTextCommandState {
    bool hasSelectedMarkdownFile = false;
    bool hasSelectedMarkdownRange = false;
    bool isWritingAssistantRunning = false;
};

// Runs a one-line script in the focused editor page; false when no editor
// page has focus.
using EditorScriptRunner = std::function<bool(const QString& script)>;

// What the items do. An action left empty belongs to a feature that is not
// there yet: its item stays disabled.
struct EditTextCommandHooks {
    std::function<EditTextCommandState()> state;
    // Calls `refresh` whenever a value of the state may have changed, for as
    // long as `context` lives.
    std::function<void(QObject* context, std::function<void()> refresh)> observe;
    // The focused editor page when empty.
    EditorScriptRunner runInFocusedEditor;
    std::function<void()> tidyMarkdownTables;
    // Runs the writing assistant on the selection: "fixGrammar" or "professionalTone".
    std::function<void(const QString& action)> runWritingAssistant;
    std::function<void(const QString& language)> translateSelection;
};

namespace EditTextCommands {

// The languages of "Translate Selection", in menu order.
const QStringList& translationTargets();

// The editor page nearest to the key window's focus, if any.
QWebEngineView* focusedEditorPage();
// Runs a script in the focused editor page without waiting for a result.
EditorScriptRunner focusedEditorRunner();

// In the focused editor page, else the native find-panel action along the
// focus chain.
void performFindAction(EditorFindAction action, const EditorScriptRunner& run = focusedEditorRunner());
// In the given page, else the focused one; nothing without either.
void performEditorTextAction(EditorTextAction action, QWebEngineView* view = nullptr);
void performEditorTextAction(EditorTextAction action, const EditorScriptRunner& run);
// The clipboard's plain text into the focused editor page, else the focused
// native text field.
void pasteAsPlainText(const EditorScriptRunner& run = focusedEditorRunner());

// Appends the text commands to the Edit menu, after its pasteboard items.
void installEditTextCommands(QMenu* menu, const EditTextCommandHooks& hooks);

} // namespace EditTextCommands
