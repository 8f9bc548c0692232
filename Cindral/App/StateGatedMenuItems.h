#pragma once

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QList>
#include <QMenu>
#include <QThread>

#include <functional>
#include <memory>

// Menu items whose enabled state follows a snapshot of the application's
// state: `add` puts an item on the menu, `refresh` enables each item that is
// available and whose rule holds for the snapshot. Copies share one list, so
// a refresh lambda can hold one while items are still being added.
template <typename State>
class StateGatedMenuItems {
public:
    using Enabled = std::function<bool(const State&)>;

    explicit StateGatedMenuItems(QMenu* menu) : m_menu(menu), m_items(std::make_shared<QList<Item>>()) {}

    QAction* add(const QString& title, const QKeySequence& shortcut, bool available, Enabled enabled,
                 std::function<void()> run) const
    {
        QAction* action = m_menu->addAction(title);
        action->setShortcut(shortcut);
        QObject::connect(action, &QAction::triggered, m_menu, [run = std::move(run)] {
            Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
            run();
        });
        m_items->append({action, std::move(enabled), available});
        return action;
    }

    void refresh(const State& state) const
    {
        for (const Item& item : *m_items)
            item.action->setEnabled(item.available && item.enabled(state));
    }

    static bool always(const State&) { return true; }

private:
    struct Item {
        QAction* action;
        Enabled enabled;
        bool available;
    };

    QMenu* m_menu;
    std::shared_ptr<QList<Item>> m_items;
};
