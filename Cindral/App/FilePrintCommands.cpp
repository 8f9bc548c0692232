#include "App/FilePrintCommands.h"

#include "App/StateGatedMenuItems.h"

#include <QCoreApplication>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QThread>

#include <memory>

namespace FilePrintCommands {

bool isRunningInAppSandbox()
{
    static const bool sandboxed = qEnvironmentVariableIsSet("APP_SANDBOX_CONTAINER_ID");
    return sandboxed;
}

namespace {

using Enabled = std::function<bool(const FilePrintCommandState&)>;

void call(const std::function<void()>& step)
{
    if (step)
        step();
}

} // namespace

void installFilePrintCommands(QMenu* menu, const FilePrintCommandHooks& hooks)
{
    const StateGatedMenuItems<FilePrintCommandState> items(menu);
    auto add = [&items](const QString& title, const QKeySequence& shortcut, bool available, Enabled enabled,
                        std::function<void()> run) {
        return items.add(title, shortcut, available, std::move(enabled), std::move(run));
    };
    const Enabled always = &StateGatedMenuItems<FilePrintCommandState>::always;
    const Enabled needsFolder = [](const FilePrintCommandState& s) { return s.hasFolder; };
    const Enabled needsNote = [](const FilePrintCommandState& s) { return s.hasSelectedMarkdownFile; };
    auto thenMain = [hooks](std::function<void()> step) {
        return [hooks, step = std::move(step)] {
            call(step);
            call(hooks.showMainWindow);
        };
    };

    add(QStringLiteral("Print\u2026"), QKeySequence(Qt::CTRL | Qt::Key_P), bool(hooks.printSelectedNote), needsNote,
        [hooks] { hooks.printSelectedNote(); })
        ->setObjectName(QStringLiteral("filePrint"));
    menu->addSeparator();
    add(QStringLiteral("Command Palette"), QKeySequence(Qt::CTRL | Qt::Key_K), bool(hooks.toggleCommandPalette), always,
        [hooks] { hooks.toggleCommandPalette(); });
    add(QStringLiteral("Lock Now"), QKeySequence(Qt::META | Qt::CTRL | Qt::Key_L), true, always, [hooks] {
        if (hooks.requiresUnlock && hooks.requiresUnlock()) {
            call(hooks.requestManualLock);
            return;
        }
        if (hooks.reportValidation)
            hooks.reportValidation(QString::fromUtf8(lockNowRefusal));
    });
    menu->addSeparator();
    QAction* retro = add(QString(), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R),
                         bool(hooks.generateMonthlyRetrospective), needsFolder, thenMain([hooks] {
                             hooks.generateMonthlyRetrospective();
                             call(hooks.showMonthlyReview);
                         }));
    add(QStringLiteral("Today"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_D), bool(hooks.openToday), needsFolder,
        thenMain(hooks.openToday));
    add(QStringLiteral("Open Today's Note"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_D),
        bool(hooks.openTodayNote), needsFolder, thenMain(hooks.openTodayNote));
    add(QStringLiteral("Save a Link..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_W),
        bool(hooks.saveLinkFromClipboard), needsFolder, [hooks] { hooks.saveLinkFromClipboard(); });
    add(QStringLiteral("Export Note..."), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E),
        bool(hooks.presentNoteExportSheet), needsNote, thenMain(hooks.presentNoteExportSheet))
        ->setToolTip(QStringLiteral("Export the open note as PDF, Word, Rich Text, HTML, Markdown, plain text, an "
                                    "image or a presentation."));
    add(QStringLiteral("Export Knowledge Map..."), QKeySequence(Qt::CTRL | Qt::ALT | Qt::SHIFT | Qt::Key_E),
        bool(hooks.exportKnowledgeMap),
        [](const FilePrintCommandState& s) { return s.hasKnowledgeMapSnapshot && !s.isExporting; },
        [hooks] { hooks.exportKnowledgeMap(); })
        ->setToolTip(QStringLiteral("Run View \u25B8 Ingest Vault (or generate a Rovovezuv) to build a knowledge "
                                    "map first."));
    add(QStringLiteral("Vault Integrity Check"), {}, bool(hooks.scanVaultIntegrity),
        [](const FilePrintCommandState& s) { return s.hasSelectedVault; }, [hooks] {
            // A missing answer counts as on, as the stored default does.
            if (hooks.isNoteIntegrityEnabled && !hooks.isNoteIntegrityEnabled()) {
                if (hooks.reportValidation)
                    hooks.reportValidation(QString::fromUtf8(integrityRefusal));
                return;
            }
            hooks.scanVaultIntegrity();
            call(hooks.showIntegrityDock);
            call(hooks.showMainWindow);
        });
    const bool sandboxed = hooks.isSandboxed.value_or(isRunningInAppSandbox());
    if (!sandboxed) {
        add(QStringLiteral("Git Sync Active Vault"), {}, bool(hooks.syncActiveVault),
            [](const FilePrintCommandState& s) { return s.isGitSyncEnabled && s.hasFolder && !s.isGitSyncing; },
            [hooks] { hooks.syncActiveVault(); });
        add(QStringLiteral("Back Up Vault with Git\u2026"), {}, bool(hooks.presentGitSyncSetup),
            [](const FilePrintCommandState& s) { return s.hasFolder && !s.isActiveVaultGitRepository; },
            [hooks] { hooks.presentGitSyncSetup(); });
    }

    auto refresh = [items, hooks, retro] {
        const FilePrintCommandState state = hooks.state ? hooks.state() : FilePrintCommandState{};
        items.refresh(state);
        retro->setText(QStringLiteral("Generate %1").arg(state.monthlyRetroTitle));
    };
    refresh();
    QObject::connect(menu, &QMenu::aboutToShow, menu, refresh);
    if (hooks.observe)
        hooks.observe(menu, refresh);
}

} // namespace FilePrintCommands
