#pragma once

#include "AppTestSupport.h"

#include "Models/TarvelVault.h"
#include "Stores/CaptureStore.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// The first action titled `title` in the menu or its submenus.
inline QAction* actionTitled(const QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions()) {
        if (!action->isSeparator() && action->text() == title)
            return action;
        if (action->menu()) {
            if (QAction* found = actionTitled(action->menu(), title))
                return found;
        }
    }
    return nullptr;
}

// What a menu shows, in order: titles, "-" for separators, "Title>" for submenus.
inline QStringList menuTitles(const QMenu* menu)
{
    QStringList titles;
    for (const QAction* action : menu->actions())
        titles << (action->isSeparator() ? QStringLiteral("-")
                                         : action->text() + (action->menu() ? QStringLiteral(">") : QString()));
    return titles;
}

// Runs the menu's refresh as opening it would.
inline void openMenu(QMenu* menu)
{
    emit menu->aboutToShow();
}

// A store over settings and folders in a temporary folder.
struct MenuStoreHarness {
    MenuStoreHarness()
    {
        testApplication();
        store = std::make_unique<CaptureStore>(
            std::make_unique<QSettings>(dir.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat),
            TarvelLaunchConfiguration{},
            [](const CloudConfigurationInputs&) { return std::optional<CloudAIConfiguration>(); },
            testStoreEnvironment(dir));
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Lists the folder as a vault and makes it the active one.
    TarvelVault selectVault(const QString& folder)
    {
        const TarvelVault vault = TarvelVault::make(folder);
        QList<TarvelVault> vaults = store->vaultsState().vaults;
        if (!vaults.contains(vault))
            vaults.append(vault);
        store->setVaults(vaults);
        store->setSelectedVaultID(vault.id);
        store->setFolderURL(vault.url);
        return vault;
    }

    QTemporaryDir dir;
    std::unique_ptr<CaptureStore> store;
};
