#include "MenuTestSupport.h"

#include "App/FileMenuStoreHooks.h"
#include "App/FilePrintCommands.h"
#include "App/NotePrinter.h"

#include <QFile>
#include <QTextDocument>
#include <gtest/gtest.h>

#include <memory>

namespace {

struct Recorder {
    FilePrintCommandState state;
    bool requiresUnlock = false;
    std::optional<bool> integrityEnabled;
    QStringList calls;

    FilePrintCommandHooks hooks(std::optional<bool> sandboxed = false)
    {
        FilePrintCommandHooks h;
        h.state = [this] { return state; };
        h.isSandboxed = sandboxed;
        auto record = [this](const QString& name) { return [this, name] { calls << name; }; };
        h.printSelectedNote = record(QStringLiteral("print"));
        h.toggleCommandPalette = record(QStringLiteral("palette"));
        h.requiresUnlock = [this] { return requiresUnlock; };
        h.requestManualLock = record(QStringLiteral("lock"));
        h.reportValidation = [this](const QString& m) { calls << QStringLiteral("validation:") + m; };
        h.showMainWindow = record(QStringLiteral("main"));
        h.generateMonthlyRetrospective = record(QStringLiteral("retro"));
        h.showMonthlyReview = record(QStringLiteral("review"));
        h.openToday = record(QStringLiteral("today"));
        h.openTodayNote = record(QStringLiteral("todayNote"));
        h.saveLinkFromClipboard = record(QStringLiteral("link"));
        h.presentNoteExportSheet = record(QStringLiteral("export"));
        h.exportKnowledgeMap = record(QStringLiteral("map"));
        if (integrityEnabled)
            h.isNoteIntegrityEnabled = [this] { return *integrityEnabled; };
        h.scanVaultIntegrity = record(QStringLiteral("scan"));
        h.showIntegrityDock = record(QStringLiteral("integrityDock"));
        h.syncActiveVault = record(QStringLiteral("sync"));
        h.presentGitSyncSetup = record(QStringLiteral("gitSetup"));
        return h;
    }
};

bool enabled(QMenu& menu, const QString& title)
{
    emit menu.aboutToShow();
    QAction* action = actionTitled(&menu, title);
    EXPECT_TRUE(action) << title.toStdString();
    return action && action->isEnabled();
}

TEST(FilePrintCommands, ItemsTitlesAndTooltips)
{
    testApplication();
    Recorder r;
    QMenu menu;
    FilePrintCommands::installFilePrintCommands(&menu, r.hooks());
    EXPECT_EQ(menuTitles(&menu),
              (QStringList{"Print\u2026", "-", "Command Palette", "Lock Now", "-", "Generate Monthly Local Retro",
                           "Today", "Open Today's Note", "Save a Link...", "Export Note...",
                           "Export Knowledge Map...", "Vault Integrity Check", "Git Sync Active Vault",
                           "Back Up Vault with Git\u2026"}));
    EXPECT_EQ(actionTitled(&menu, "Export Note...")->toolTip(),
              "Export the open note as PDF, Word, Rich Text, HTML, Markdown, plain text, an image or a presentation.");
    EXPECT_EQ(actionTitled(&menu, "Export Knowledge Map...")->toolTip(),
              "Run View \u25B8 Ingest Vault (or generate a Rovovezuv) to build a knowledge map first.");
    r.state.monthlyRetroTitle = QStringLiteral("Monthly AI Retro");
    emit menu.aboutToShow();
    EXPECT_TRUE(actionTitled(&menu, "Generate Monthly AI Retro"));

    // Inside a sandbox the Git items are not there at all.
    QMenu sandboxed;
    FilePrintCommands::installFilePrintCommands(&sandboxed, r.hooks(true));
    EXPECT_EQ(menuTitles(&sandboxed).last(), QStringLiteral("Vault Integrity Check"));
}

TEST(FilePrintCommands, EnabledStates)
{
    testApplication();
    Recorder r;
    QMenu menu;
    FilePrintCommands::installFilePrintCommands(&menu, r.hooks());
    struct Case {
        const char* title;
        std::function<void(FilePrintCommandState&)> enable;
        std::function<void(FilePrintCommandState&)> disableAgain;
    };
    const Case cases[] = {
        {"Print\u2026", [](auto& s) { s.hasSelectedMarkdownFile = true; }, {}},
        {"Export Note...", [](auto& s) { s.hasSelectedMarkdownFile = true; }, {}},
        {"Today", [](auto& s) { s.hasFolder = true; }, {}},
        {"Save a Link...", [](auto& s) { s.hasFolder = true; }, {}},
        {"Vault Integrity Check", [](auto& s) { s.hasSelectedVault = true; }, {}},
        {"Export Knowledge Map...", [](auto& s) { s.hasKnowledgeMapSnapshot = true; },
         [](auto& s) { s.isExporting = true; }},
        {"Git Sync Active Vault", [](auto& s) { s.hasFolder = s.isGitSyncEnabled = true; },
         [](auto& s) { s.isGitSyncing = true; }},
        {"Back Up Vault with Git\u2026", [](auto& s) { s.hasFolder = true; },
         [](auto& s) { s.isActiveVaultGitRepository = true; }},
    };
    for (const Case& c : cases) {
        r.state = {};
        EXPECT_FALSE(enabled(menu, c.title)) << c.title;
        c.enable(r.state);
        EXPECT_TRUE(enabled(menu, c.title)) << c.title;
        if (c.disableAgain) {
            c.disableAgain(r.state);
            EXPECT_FALSE(enabled(menu, c.title)) << c.title;
        }
    }
    // Git sync also needs a vault folder when it is switched on.
    r.state = {};
    r.state.isGitSyncEnabled = true;
    EXPECT_FALSE(enabled(menu, "Git Sync Active Vault"));
    r.state = {};
    EXPECT_TRUE(enabled(menu, "Command Palette"));
    EXPECT_TRUE(enabled(menu, "Lock Now"));

    // Features that are not there stay disabled whatever the state.
    FilePrintCommandHooks bare;
    bare.isSandboxed = false;
    bare.state = [] {
        FilePrintCommandState all;
        all.hasSelectedMarkdownFile = all.hasFolder = all.hasSelectedVault = all.hasKnowledgeMapSnapshot = true;
        return all;
    };
    QMenu bareMenu;
    FilePrintCommands::installFilePrintCommands(&bareMenu, bare);
    EXPECT_FALSE(enabled(bareMenu, "Today"));
    EXPECT_FALSE(enabled(bareMenu, "Print\u2026"));
    EXPECT_TRUE(enabled(bareMenu, "Lock Now"));
}

TEST(FilePrintCommands, ActionsAndTheMainWindow)
{
    testApplication();
    Recorder r;
    r.state.hasFolder = r.state.hasSelectedVault = r.state.hasSelectedMarkdownFile = true;
    QMenu menu;
    FilePrintCommands::installFilePrintCommands(&menu, r.hooks());
    emit menu.aboutToShow();
    struct Case {
        const char* title;
        QStringList calls;
    };
    const Case cases[] = {
        {"Generate Monthly Local Retro", {"retro", "review", "main"}},
        {"Today", {"today", "main"}},
        {"Open Today's Note", {"todayNote", "main"}},
        {"Export Note...", {"export", "main"}},
        {"Save a Link...", {"link"}},
        {"Print\u2026", {"print"}},
        {"Vault Integrity Check", {"scan", "integrityDock", "main"}},
        {"Lock Now", {QStringLiteral("validation:") + QString::fromUtf8(FilePrintCommands::lockNowRefusal)}},
    };
    for (const Case& c : cases) {
        r.calls.clear();
        actionTitled(&menu, c.title)->trigger();
        EXPECT_EQ(r.calls, c.calls) << c.title;
    }
    EXPECT_EQ(QString::fromUtf8(FilePrintCommands::lockNowRefusal),
              QStringLiteral("Turn on \"Require Touch ID\" in Settings \u25B8 Privacy to use Lock Now."));

    r.calls.clear();
    r.requiresUnlock = true;
    actionTitled(&menu, "Lock Now")->trigger();
    EXPECT_EQ(r.calls, QStringList{"lock"});

    // Integrity switched off: a message, no scan and the window left alone.
    r.calls.clear();
    r.integrityEnabled = false;
    QMenu off;
    FilePrintCommands::installFilePrintCommands(&off, r.hooks());
    emit off.aboutToShow();
    actionTitled(&off, "Vault Integrity Check")->trigger();
    EXPECT_EQ(r.calls, QStringList{QStringLiteral("validation:Turn on note integrity in Settings to run a vault "
                                                  "integrity check.")});
}

TEST(FilePrintCommands, StoreHooksReadTheStore)
{
    MenuStoreHarness h;
    const FilePrintCommandHooks hooks = FileMenuStoreHooks::filePrintCommands(h.store.get(), nullptr, nullptr);
    EXPECT_FALSE(hooks.state().hasFolder);
    EXPECT_FALSE(hooks.requiresUnlock());
    h.store->defaults().setValue(QStringLiteral("tarvel.security.requireUnlock"), true);
    EXPECT_TRUE(hooks.requiresUnlock());
    h.store->setGitSyncEnabled(true);
    h.store->updateGitBackup([](GitBackupState& b) { b.gitSyncState.kind = GitSyncState::Kind::syncing; });
    EXPECT_TRUE(hooks.state().isGitSyncEnabled);
    EXPECT_TRUE(hooks.state().isGitSyncing);
    hooks.presentGitSyncSetup();
    EXPECT_TRUE(h.store->gitBackup().isGitSyncSetupPresented);
    hooks.showIntegrityDock();
    EXPECT_EQ(h.store->panels().activeInspectorDock, InspectorDock::integrity);
    // Printing without an open note only reports.
    hooks.printSelectedNote();
    EXPECT_EQ(h.store->status(), CaptureStatus::validation(QStringLiteral("Open a note before printing.")));
}

TEST(NotePrinter, WritesTheNoteAsPdf)
{
    testApplication();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
    ASSERT_TRUE(NotePrinter::printToPdf(QStringLiteral("Plan"), QStringLiteral("# Plan\n\n- one\n- two\n"), pdf));
    QFile file(pdf);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF"));
    const std::unique_ptr<QTextDocument> document(NotePrinter::layOut(
        QStringLiteral("Plan"), QStringLiteral("---\ntags: [x]\n---\n# Plan\n\n- one\n")));
    EXPECT_EQ(document->toPlainText(), QStringLiteral("Plan\none"));
}

} // namespace
