#include "App/TarvelMenuCommands.h"

#include "App/AppDelegate.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>

namespace TarvelMenuCommands {

QString defaultShortcutText(const QString& action)
{
    static const QMap<QString, QString> keys = {{QStringLiteral("quickCapture"), QStringLiteral("Space")},
                                                {QStringLiteral("voiceCapture"), QStringLiteral("V")},
                                                {QStringLiteral("jumpToNote"), QStringLiteral("F")},
                                                {QStringLiteral("askTarvel"), QStringLiteral("A")},
                                                {QStringLiteral("dailyNote"), QStringLiteral("D")}};
    const QString key = keys.value(action);
    if (key.isEmpty())
        return {};
    return QKeySequence(QStringLiteral("Ctrl+Alt+") + key).toString(QKeySequence::NativeText);
}

namespace {

void showMain(const QPointer<AppDelegate>& delegate)
{
    if (delegate)
        delegate->showMainWindow();
}

} // namespace

void addWindowCommands(QMenu* menu, AppDelegate* delegate, const TarvelMenuHooks& hooks)
{
    QPointer<AppDelegate> weak(delegate);
    menu->addSeparator();
    QAction* show = menu->addAction(QStringLiteral("Show Main Window"));
    QObject::connect(show, &QAction::triggered, menu, [weak] { showMain(weak); });

    struct Item {
        const char* title;
        const char* action;
    };
    static constexpr Item items[] = {{"Quick Capture", "quickCapture"},
                                     {"Voice Capture", "voiceCapture"},
                                     {"Jump to Note", "jumpToNote"},
                                     {"Ask Your Vault", "askTarvel"},
                                     {"Today", "dailyNote"}};
    QList<QPair<QAction*, QString>> global;
    for (const Item& item : items) {
        const QString action = QString::fromLatin1(item.action);
        QAction* entry = menu->addAction(QString::fromLatin1(item.title));
        entry->setProperty("tarvelTitle", QString::fromLatin1(item.title));
        if (action == QLatin1StringView("askTarvel"))
            entry->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_A));
        QObject::connect(entry, &QAction::triggered, menu, [weak, action] {
            if (weak)
                weak->handleGlobalShortcut(action);
        });
        global.append({entry, action});
    }
    auto refresh = [global, hooks] {
        const QMap<QString, QString> texts = hooks.shortcutTexts ? hooks.shortcutTexts() : QMap<QString, QString>{};
        for (const auto& [entry, action] : global) {
            const QString text = texts.contains(action) ? texts.value(action) : defaultShortcutText(action);
            entry->setText(entry->property("tarvelTitle").toString() + QStringLiteral(" (") + text
                           + QLatin1Char(')'));
            if (action == QLatin1StringView("dailyNote"))
                entry->setEnabled(hooks.hasVault && hooks.hasVault());
        }
    };
    refresh();
    QObject::connect(menu, &QMenu::aboutToShow, menu, refresh);
}

void addHelpCommands(QMenu* menu, AppDelegate* delegate, const TarvelMenuHooks& hooks)
{
    QPointer<AppDelegate> weak(delegate);
    auto add = [menu](const QString& title, std::function<void()> run, const QKeySequence& shortcut = {}) {
        QAction* action = menu->addAction(title);
        action->setShortcut(shortcut);
        QObject::connect(action, &QAction::triggered, menu, std::move(run));
        return action;
    };
    auto thenShow = [weak](std::function<void()> step) {
        return [weak, step] {
            if (step)
                step();
            showMain(weak);
        };
    };
    auto raise = [hooks, thenShow](const QString& flag) {
        return thenShow([hooks, flag] {
            if (hooks.raiseFlag)
                hooks.raiseFlag(flag);
        });
    };
    add(QStringLiteral("Tarvel Help"), [hooks] {
        if (hooks.openUserGuide)
            hooks.openUserGuide();
    }, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Slash));
    add(QStringLiteral("Get Your First Cited Answer"), thenShow(hooks.startFirstCitedAnswerTour));
    add(QStringLiteral("Show \u201CGet Oriented\u201D Checklist"), thenShow(hooks.restoreStartHereChecklist));
    add(QStringLiteral("Keyboard Shortcuts"), raise(QStringLiteral("isKeyboardShortcutsPresented")),
        QKeySequence(Qt::CTRL | Qt::Key_Slash));
    add(QStringLiteral("How Tarvel Protects Your Files"), raise(QStringLiteral("isTrustInfoPresented")));
    menu->addSeparator();
    add(QStringLiteral("What's New"), raise(QStringLiteral("isWhatsNewPresented")));
    add(QStringLiteral("Known Issues"), raise(QStringLiteral("isKnownIssuesPresented")));
    menu->addSeparator();
    add(QStringLiteral("Report Issue..."), thenShow(hooks.openFeedbackReport));
    add(QStringLiteral("Join the Community"), [hooks] {
        if (hooks.openCommunityPage)
            hooks.openCommunityPage();
    });
    add(QStringLiteral("Copy Diagnostic Report"), [hooks] {
        if (hooks.copyDiagnosticReport)
            hooks.copyDiagnosticReport();
    });
}

} // namespace TarvelMenuCommands
