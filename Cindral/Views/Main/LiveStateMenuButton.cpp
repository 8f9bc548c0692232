#include "Views/Main/LiveStateMenuButton.h"

#include <QMenu>

LiveStateMenuButton::LiveStateMenuButton(std::function<QString()> title, QKeySequence shortcut,
                                         std::function<bool()> isDisabled, std::function<void()> action, QObject* parent)
    : QAction(parent)
    , m_title(std::move(title))
    , m_isDisabled(std::move(isDisabled))
    , m_action(std::move(action))
{
    if (!shortcut.isEmpty())
        setShortcut(shortcut);
    connect(this, &QAction::triggered, this, [this] {
        // A shortcut may fire while the menu is closed: the state is read again.
        refresh();
        if (isEnabled() && m_action)
            m_action();
    });
    refresh();
}

LiveStateMenuButton* LiveStateMenuButton::add(QMenu* menu, std::function<QString()> title, QKeySequence shortcut,
                                              std::function<bool()> isDisabled, std::function<void()> action)
{
    auto* item = new LiveStateMenuButton(std::move(title), std::move(shortcut), std::move(isDisabled), std::move(action), menu);
    menu->addAction(item);
    connect(menu, &QMenu::aboutToShow, item, &LiveStateMenuButton::refresh);
    return item;
}

void LiveStateMenuButton::refresh()
{
    if (m_title)
        setText(m_title());
    setEnabled(!(m_isDisabled && m_isDisabled()));
}
