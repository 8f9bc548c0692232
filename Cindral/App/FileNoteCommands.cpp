#include "App/FileNoteCommands.h"

#include "App/StateGatedMenuItems.h"

#include "App/TarvelMainWindowRegistry.h"

#include <QCoreApplication>
#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <QWidget>

#include <memory>

namespace FileNoteCommands {

namespace {

bool isStandaloneEditorWindow(const QWidget* window)
{
    return TarvelMainWindowRegistry::isStandaloneEditorWindow(window);
}

QWidget* keyWindowOf(const FileNoteCommandHooks& hooks)
{
    return hooks.keyWindow ? hooks.keyWindow() : QApplication::activeWindow();
}

FileNoteCommandState stateOf(const FileNoteCommandHooks& hooks)
{
    return hooks.state ? hooks.state() : FileNoteCommandState{};
}

void newNote(const FileNoteCommandHooks& hooks)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    QWidget* key = keyWindowOf(hooks);
    if (isStandaloneEditorWindow(key)) {
        if (hooks.newStandaloneEditorTab)
            hooks.newStandaloneEditorTab(key);
        return;
    }
    if (stateOf(hooks).isManuscriptBinderPresented) {
        if (!hooks.addChapterToOpenManuscript)
            return;
        // The chapter is added on a later turn of the main loop, as a task would be.
        QTimer::singleShot(0, qApp, [hooks] {
            const std::optional<QString> error = hooks.addChapterToOpenManuscript();
            if (error && hooks.reportValidation)
                hooks.reportValidation(*error);
        });
        return;
    }
    if (hooks.createNewNote)
        hooks.createNewNote();
}

void save(QObject* context, const FileNoteCommandHooks& hooks)
{
    Q_ASSERT(QThread::currentThread() == QCoreApplication::instance()->thread());
    QWidget* key = keyWindowOf(hooks);
    if (isStandaloneEditorWindow(key)) {
        if (hooks.saveStandaloneEditorTab)
            hooks.saveStandaloneEditorTab(key);
        return;
    }
    auto done = std::make_shared<bool>(false);
    auto saveOnce = [hooks, done] {
        if (*done)
            return;
        *done = true;
        if (hooks.saveSelectedNote)
            hooks.saveSelectedNote();
    };
    if (!hooks.flushActiveEditor || !hooks.flushActiveEditor(saveOnce)) {
        saveOnce();
        return;
    }
    // An editor that never answers must not hold the save back.
    QTimer::singleShot(tableFlushTimeoutMs, context, saveOnce);
}

} // namespace

void installFileNoteCommands(QMenu* menu, const FileNoteCommandHooks& hooks)
{
    const StateGatedMenuItems<FileNoteCommandState> items(menu);
    auto add = [&items](const QString& title, const QKeySequence& shortcut, bool available,
                        StateGatedMenuItems<FileNoteCommandState>::Enabled enabled, std::function<void()> run) {
        return items.add(title, shortcut, available, std::move(enabled), std::move(run));
    };
    const auto always = &StateGatedMenuItems<FileNoteCommandState>::always;

    // The new-item group.
    add(QStringLiteral("New Note"), QKeySequence(Qt::CTRL | Qt::Key_N), true,
        [](const FileNoteCommandState& s) { return s.hasSelectedVault || s.hasSelectedMarkdownVaultID; },
        [hooks] { newNote(hooks); })
        ->setObjectName(QStringLiteral("fileNewNote"));
    add(QStringLiteral("New Folder"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_N), bool(hooks.beginFolderCreation),
        [](const FileNoteCommandState& s) { return s.hasSelectedVault; }, [hooks] { hooks.beginFolderCreation(); });
    add(QStringLiteral("Manuscripts"), QKeySequence(Qt::META | Qt::CTRL | Qt::Key_M), bool(hooks.openManuscripts),
        [](const FileNoteCommandState& s) { return s.hasSelectedVault; }, [hooks] { hooks.openManuscripts(); });
    QAction* chapterUp = add(QStringLiteral("Move Chapter Up"), {}, bool(hooks.chapterMoveActions), always, [hooks] {
        if (const auto actions = hooks.chapterMoveActions(); actions && actions->canMoveUp && actions->move)
            actions->move(true);
    });
    QAction* chapterDown = add(QStringLiteral("Move Chapter Down"), {}, bool(hooks.chapterMoveActions), always, [hooks] {
        if (const auto actions = hooks.chapterMoveActions(); actions && actions->canMoveDown && actions->move)
            actions->move(false);
    });
    add(QStringLiteral("Capture Thought"), QKeySequence(Qt::CTRL | Qt::Key_Return), bool(hooks.captureDraft),
        [](const FileNoteCommandState& s) { return s.canCaptureDraft; }, [hooks] { hooks.captureDraft(); });

    // The vault-and-file group.
    add(QStringLiteral("Add Vault..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O), bool(hooks.presentAddVaultPanel),
        always, [hooks] { hooks.presentAddVaultPanel(); });
    add(QStringLiteral("New Canvas"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N), bool(hooks.createCanvas),
        [](const FileNoteCommandState& s) { return s.hasSelectedVault; }, [hooks] { hooks.createCanvas(); });
    add(QStringLiteral("Bring Notes into Tarvel\u2026"), {}, bool(hooks.presentVaultMigration),
        [](const FileNoteCommandState& s) { return s.hasSelectedVault; }, [hooks] { hooks.presentVaultMigration(); });
    menu->addSeparator();
    QPointer<QMenu> weakMenu(menu);
    add(QStringLiteral("Save"), QKeySequence(Qt::CTRL | Qt::Key_S), true,
        [](const FileNoteCommandState& s) { return s.hasSelectedMarkdownFile; },
        [hooks, weakMenu] {
            if (weakMenu)
                save(weakMenu, hooks);
        })
        ->setObjectName(QStringLiteral("fileSave"));
    add(QStringLiteral("Reload from Disk"), QKeySequence(Qt::CTRL | Qt::Key_R), bool(hooks.reloadSelectedNoteFromDisk),
        [](const FileNoteCommandState& s) { return s.canReloadSelectedNoteFromDisk; },
        [hooks] { hooks.reloadSelectedNoteFromDisk(); });
    add(QStringLiteral("Reveal in Finder"), {}, bool(hooks.revealSelectedNoteInFinder),
        [](const FileNoteCommandState& s) { return s.hasSelectedMarkdownFile; },
        [hooks] { hooks.revealSelectedNoteInFinder(); });
    QAction* trash = add(QStringLiteral("Move Note to Trash"), QKeySequence(Qt::CTRL | Qt::Key_Backspace),
                         bool(hooks.discardOrTrashSelectedNote),
                         [](const FileNoteCommandState& s) { return s.hasSelectedMarkdownFile; },
                         [hooks] { hooks.discardOrTrashSelectedNote(); });

    auto refresh = [items, hooks, trash, chapterUp, chapterDown] {
        const FileNoteCommandState state = stateOf(hooks);
        items.refresh(state);
        trash->setText(state.isSelectedMarkdownTabDraft ? QStringLiteral("Discard Draft...")
                                                        : QStringLiteral("Move Note to Trash"));
        // The chapter items follow the focused binder's own answer.
        const std::optional<ManuscriptChapterMoveActions> moves =
            hooks.chapterMoveActions ? hooks.chapterMoveActions() : std::nullopt;
        chapterUp->setEnabled(moves && moves->canMoveUp);
        chapterDown->setEnabled(moves && moves->canMoveDown);
    };
    refresh();
    QObject::connect(menu, &QMenu::aboutToShow, menu, refresh);
    if (hooks.observe)
        hooks.observe(menu, refresh);
}

} // namespace FileNoteCommands
