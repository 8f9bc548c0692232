#pragma once

#include <QAction>
#include <QKeySequence>

#include <functional>

class QMenu;

// A menu item whose title and enabled state are read from the store each
// time its menu opens; choosing it runs the action.
class LiveStateMenuButton : public QAction {
    Q_OBJECT
public:
    LiveStateMenuButton(std::function<QString()> title, QKeySequence shortcut, std::function<bool()> isDisabled,
                        std::function<void()> action, QObject* parent = nullptr);

    // Adds the item to the menu; its state is read again whenever the menu opens.
    static LiveStateMenuButton* add(QMenu* menu, std::function<QString()> title, QKeySequence shortcut,
                                    std::function<bool()> isDisabled, std::function<void()> action);

    // Reads the title and enabled state now.
    void refresh();

private:
    std::function<QString()> m_title;
    std::function<bool()> m_isDisabled;
    std::function<void()> m_action;
};
