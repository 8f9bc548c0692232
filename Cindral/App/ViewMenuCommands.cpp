#include "App/ViewMenuCommands.h"

#include "App/TarvelFullScreenTransitions.h"
#include "App/TarvelMainWindowRegistry.h"
#include "Stores/CaptureStore.h"
#include "Theme/TarvelEffectiveAppearance.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <vector>

namespace ViewMenuCommands {

bool themeIsDark(const QString& appearance, bool systemIsDark)
{
    if (appearance == QLatin1StringView("dark"))
        return true;
    if (appearance == QLatin1StringView("light"))
        return false;
    return systemIsDark;
}

namespace {

// One item whose title and enabled state are read again on every refresh.
struct LiveItem {
    QPointer<QAction> action;
    std::function<QString()> title;
    std::function<bool()> enabled;
};

using Refreshers = std::shared_ptr<std::vector<LiveItem>>;

QKeySequence keys(Qt::KeyboardModifiers modifiers, Qt::Key key)
{
    return QKeySequence(QKeyCombination(modifiers, key));
}

bool isSelectedTabDraft(const CaptureStore* store)
{
    if (!store)
        return false;
    const std::optional<QString>& selected = store->editorSelection().selectedMarkdownTabID;
    if (!selected)
        return false;
    for (const MarkdownEditorTab& tab : store->editorTabs().openMarkdownTabs) {
        if (tab.id == *selected)
            return tab.isDraft;
    }
    return false;
}

} // namespace

void install(QMenu* viewMenu, const Context& context)
{
    QPointer<CaptureStore> store(context.store);
    const auto show = [context] {
        if (context.showMainWindow)
            context.showMainWindow();
    };
    auto items = std::make_shared<std::vector<LiveItem>>();

    // Adds an item that runs only while it may (the store is read again when chosen).
    const auto add = [viewMenu, items](QMenu* menu, std::function<QString()> title, const QKeySequence& shortcut,
                                       std::function<bool()> enabled, std::function<void()> run) {
        QAction* action = menu->addAction(title());
        action->setShortcut(shortcut);
        QObject::connect(action, &QAction::triggered, viewMenu, [enabled, run] {
            if (!enabled || enabled())
                run();
        });
        items->push_back({action, std::move(title), std::move(enabled)});
        return action;
    };
    const auto fixed = [](const char* title) { return [text = QString::fromUtf8(title)] { return text; }; };
    const auto hasStore = [store] { return !store.isNull(); };
    const auto hasSelectedVault = [store] { return store && store->selectedVault().has_value(); };

    viewMenu->addSeparator();
    add(viewMenu, fixed("Add Meeting Note"), keys(Qt::AltModifier, Qt::Key_N),
        [context] { return context.presentMeetingNote && context.isMeetingRecording && context.isMeetingRecording(); },
        [context] { context.presentMeetingNote(); });
    add(viewMenu, fixed("Quick Capture"), keys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_0),
        [store, context] { return context.presentQuickCapture || store; },
        [store, context, show] {
            if (context.presentQuickCapture)
                context.presentQuickCapture();
            else
                store->setQuickCapturePresented(true);
            show();
        });

    // The inspectors: the window comes forward only when the dock opened.
    const auto dockIs = [store](InspectorDock dock) { return store && store->panels().activeInspectorDock == dock; };
    add(viewMenu,
        [dockIs] { return dockIs(InspectorDock::review) ? QStringLiteral("Hide Review Inspector")
                                                        : QStringLiteral("Show Review Inspector"); },
        keys(Qt::ControlModifier | Qt::AltModifier, Qt::Key_I), hasStore, [store, dockIs, show] {
            store->setReviewInspectorPresented(!dockIs(InspectorDock::review));
            if (dockIs(InspectorDock::review))
                show();
        });
    add(viewMenu,
        [dockIs] { return dockIs(InspectorDock::rovovezuv) ? QStringLiteral("Hide Rovovezuv")
                                                           : QStringLiteral("Show Rovovezuv"); },
        keys(Qt::ControlModifier | Qt::AltModifier, Qt::Key_M), hasStore, [store, dockIs, show] {
            store->setRovovezuvInspectorPresented(!dockIs(InspectorDock::rovovezuv));
            if (dockIs(InspectorDock::rovovezuv))
                show();
        });

    // Workspaces and layouts travel as requests with fresh ids, so that
    // choosing the same item twice acts twice.
    viewMenu->addSeparator();
    const auto requestWorkspace = [store, show](PaletteWorkspaceRequest::Target target) {
        return [store, show, target] {
            store->setPendingPaletteWorkspaceRequest(PaletteWorkspaceRequest{QUuid::createUuid(), target});
            show();
        };
    };
    struct Tool {
        const char* title;
        Qt::Key key;
        VaultToolShortcut tool;
    };
    static constexpr Tool tools[] = {{"Lenses", Qt::Key_1, VaultToolShortcut::lenses},
                                     {"Research Mode", Qt::Key_2, VaultToolShortcut::researchMode},
                                     {"Vault Graph", Qt::Key_3, VaultToolShortcut::vaultGraph},
                                     {"Tags", Qt::Key_4, VaultToolShortcut::browseTags}};
    for (const Tool& tool : tools) {
        const VaultToolShortcut shortcut = tool.tool;
        add(viewMenu, fixed(tool.title), keys(Qt::ControlModifier | Qt::MetaModifier, tool.key),
            [store, shortcut] { return store && store->isToolAvailable(shortcut); },
            requestWorkspace(PaletteWorkspaceRequest::Target::forTool(shortcut)));
    }
    add(viewMenu, fixed("Atlas"), keys(Qt::ControlModifier | Qt::MetaModifier, Qt::Key_5), hasSelectedVault,
        requestWorkspace(PaletteWorkspaceRequest::Target::of(PaletteWorkspaceRequest::Target::Kind::atlas)));
    // The editor chrome shows the same keys for focus mode.
    add(viewMenu,
        [store] { return store && store->appearance().isFocusWritingMode ? QStringLiteral("Exit Focus Mode")
                                                                           : QStringLiteral("Enter Focus Mode"); },
        keys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_F),
        [store] { return store && store->editorSelection().hasSelectedMarkdownFile; },
        [store, show] {
            if (store->appearance().isFocusWritingMode)
                store->setFocusWritingMode(false);
            else
                store->enterFocusWritingMode();
            if (store->appearance().isFocusWritingMode)
                show();
        });

    viewMenu->addSeparator();
    struct Layout {
        const char* title;
        Qt::Key key;
        SimplePaneLayout layout;
    };
    static constexpr Layout layouts[] = {{"Show All Panes", Qt::Key_1, SimplePaneLayout::all},
                                         {"List and Editor", Qt::Key_2, SimplePaneLayout::listAndEditor},
                                         {"Editor Only", Qt::Key_3, SimplePaneLayout::editorOnly}};
    for (const Layout& layout : layouts) {
        const SimplePaneLayout panes = layout.layout;
        add(viewMenu, fixed(layout.title), keys(Qt::ControlModifier, layout.key), hasSelectedVault, [store, show, panes] {
            store->setPendingPaneLayoutRequest(PaneLayoutRequest{QUuid::createUuid(), panes});
            show();
        });
    }

    viewMenu->addSeparator();
    add(viewMenu, fixed("Toggle Starred"), keys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_B),
        [store, context] {
            const bool draft = context.isSelectedTabDraft ? context.isSelectedTabDraft() : isSelectedTabDraft(store);
            return store && context.toggleStarForSelectedNote && store->editorSelection().hasSelectedMarkdownFile
                && !draft;
        },
        [context] { context.toggleStarForSelectedNote(); });

    // Appearance: the stored choice, then the theme items for the look it gives.
    viewMenu->addSeparator();
    QMenu* appearanceMenu = viewMenu->addMenu(QStringLiteral("Appearance"));
    auto* choices = new QActionGroup(appearanceMenu);
    choices->setExclusive(true);
    static constexpr std::pair<const char*, const char*> options[] = {
        {"Follow System", "system"}, {"Light", "light"}, {"Dark", "dark"}};
    for (const auto& [title, raw] : options) {
        QAction* option = appearanceMenu->addAction(QString::fromLatin1(title));
        option->setCheckable(true);
        option->setData(QString::fromLatin1(raw));
        choices->addAction(option);
        const QString value = QString::fromLatin1(raw);
        QObject::connect(option, &QAction::triggered, viewMenu, [store, value] {
            if (store)
                store->setAppearance(value);
        });
    }
    appearanceMenu->addSeparator();
    QMenu* themeMenu = appearanceMenu->addMenu(QStringLiteral("Theme"));
    const auto systemIsDark = [context] {
        return context.systemIsDark ? context.systemIsDark() : TarvelEffectiveAppearance::shared().isDark();
    };
    QPointer<QActionGroup> choicesGuard(choices);
    QPointer<QMenu> themeGuard(themeMenu);
    const auto refreshAppearance = [store, choicesGuard, themeGuard, context, systemIsDark] {
        const QString current = store ? store->appearance().appearance : QString();
        if (choicesGuard) {
            for (QAction* option : choicesGuard->actions())
                option->setChecked(option->data().toString() == current);
        }
        if (!themeGuard)
            return;
        themeGuard->clear();
        if (context.buildThemeMenu)
            context.buildThemeMenu(themeGuard.data(), themeIsDark(current, systemIsDark()));
        themeGuard->setEnabled(!themeGuard->isEmpty());
    };

    viewMenu->addSeparator();
    add(viewMenu, fixed("Refresh Files"), keys(Qt::ControlModifier | Qt::AltModifier, Qt::Key_L),
        [store] { return store && !store->vaultsState().vaults.isEmpty(); },
        [store, context] {
            if (context.refreshVaultFileTrees)
                context.refreshVaultFileTrees();
            else
                store->refreshVaultFileTrees();
        });
    // The only item that brings the window forward before it acts.
    add(viewMenu, fixed("Ingest Vault"), keys(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_I),
        [store, context] { return store && context.ingestVault && store->vaultsState().folderURL.has_value(); },
        [context, show] {
            show();
            context.ingestVault();
        });

    viewMenu->addSeparator();
    const auto fullScreenWindow = [context]() -> QWidget* {
        return context.fullScreenWindow ? context.fullScreenWindow()
                                        : TarvelMainWindowRegistry::shared().canonicalWindow();
    };
    QAction* fullScreen = add(
        viewMenu,
        [fullScreenWindow] { return TarvelMainWindowRegistry::isFullScreen(fullScreenWindow())
                                 ? QStringLiteral("Exit Full Screen") : QStringLiteral("Enter Full Screen"); },
        QKeySequence::FullScreen, [fullScreenWindow] { return fullScreenWindow() != nullptr; },
        [fullScreenWindow] { TarvelFullScreenTransitions::toggleFullScreen(fullScreenWindow()); });
    fullScreen->setMenuRole(QAction::NoRole);

    const auto refresh = [items, refreshAppearance] {
        for (const LiveItem& item : *items) {
            if (!item.action)
                continue;
            item.action->setText(item.title());
            item.action->setEnabled(!item.enabled || item.enabled());
        }
        refreshAppearance();
    };
    refresh();
    QObject::connect(viewMenu, &QMenu::aboutToShow, viewMenu, refresh);
    QObject::connect(appearanceMenu, &QMenu::aboutToShow, viewMenu, refreshAppearance);
    // Shortcuts work with the menu closed, so the states follow the store too.
    if (store) {
        for (auto signal : {&CaptureStore::panelsChanged, &CaptureStore::appearanceChanged, &CaptureStore::vaultsChanged,
                            &CaptureStore::editorSelectionChanged, &CaptureStore::editorTabsChanged})
            QObject::connect(store.data(), signal, viewMenu, refresh);
    }
}

} // namespace ViewMenuCommands
