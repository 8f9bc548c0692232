#pragma once

#include "AppTestSupport.h"

#include <QAction>
#include <QMenu>
#include <QString>
#include <QStringList>

namespace viewmenutest {

// The first action titled `title` in the menu or its submenus.
inline QAction* findAction(const QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->text() == title)
            return action;
        if (action->menu()) {
            if (QAction* found = findAction(action->menu(), title))
                return found;
        }
    }
    return nullptr;
}

// What a menu shows, in order: titles, "-" for separators, "Title>" for submenus.
inline QStringList titles(const QMenu* menu)
{
    QStringList result;
    for (const QAction* action : menu->actions())
        result.append(action->isSeparator() ? QStringLiteral("-")
                                            : action->text() + (action->menu() ? QStringLiteral(">") : QString()));
    return result;
}

// Runs the menu's refresh as opening it would.
inline void open(QMenu* menu)
{
    emit menu->aboutToShow();
}

} // namespace viewmenutest
