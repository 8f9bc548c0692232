#pragma once

#include <QJsonObject>
#include <QMetaType>
#include <QString>

class QMenu;

// The native menu the page asks for on a right click.
namespace EditorContextMenu {

struct Choice {
    QString menuID;
    QString actionID;
    QString documentToken;
};

// Fills `menu` from the page's request: its items (separators, titled
// actions with enabled and checked states, each carrying a Choice) and,
// for a selection, Cut, Copy and Paste. Answers whether the menu has an
// item that is not a separator.
bool build(QMenu& menu, const QJsonObject& request, bool clipboardHasText);

} // namespace EditorContextMenu

Q_DECLARE_METATYPE(EditorContextMenu::Choice)
