#pragma once

#include "Views/Editor/EditorPagePayloads.h"

#include <QJsonObject>
#include <QMetaType>
#include <QString>

#include <functional>
#include <optional>

class QMenu;

// The native menu the page asks for on a right click.
namespace EditorContextMenu {

// What a page item carries: its choice goes back to the page.
struct Choice {
    QString menuID;
    QString actionID;
    QString documentToken;
};

// What a native item carries: it runs here (the page is told its menu closed).
struct SystemAction {
    std::function<void()> perform;
};

// Fills `menu` from the page's request: its items (separators, titled
// actions with enabled and checked states, each carrying a Choice) and,
// for a selection, Cut, Copy and Paste. Answers whether the menu has an
// item that is not a separator.
bool build(QMenu& menu, const QJsonObject& request, bool clipboardHasText);

// The selection the native items act on: present when the request asks
// for text services and holds a non-empty selected text of length 1 or more.
std::optional<MarkdownEditorTextRange> selectionRange(const QJsonObject& request);

// Native services on the selection; an unset one gives no item.
struct Services {
    std::function<void(const QString& language)> translate;
    std::function<void(const QString& action)> writingAction;
};
// "Translate" (six languages) and "Writing Tools" (six actions, named
// "fixGrammar", "rewriteClear", "shorten", "professionalTone",
// "warmerTone", "summarize"), after a separator.
void appendSystemItems(QMenu& menu, const Services& services);

bool hasItems(const QMenu& menu);

} // namespace EditorContextMenu

Q_DECLARE_METATYPE(EditorContextMenu::Choice)
Q_DECLARE_METATYPE(EditorContextMenu::SystemAction)
