#pragma once

#include <QString>

class QObject;
class QWebEngineView;

// Small helpers for running the editor page's own commands.
namespace EditorPageScripts {

// Whether the focused object belongs to a web view.
bool isWebEngineResponder(const QObject* responder);
// The text as a quoted JavaScript string literal; "\"\"" when it cannot be
// encoded.
QString javaScriptStringLiteral(const QString& text);
// The one-line call "window.TarvelCM?." + call + ";".
QString editorCall(const QString& call);
// Runs the page's undo (or redo) without waiting for a result.
void runEditorUndo(QWebEngineView* view, bool redo);

} // namespace EditorPageScripts
