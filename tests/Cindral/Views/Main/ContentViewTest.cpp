#include "Stores/CaptureStore.h"
#include "Stores/VaultSessionStore.h"
#include "Views/Editor/CodeMirrorEditorCoordinator.h"
#include "Views/Editor/CodeMirrorEditorView.h"
#include "Views/Editor/EditorBridge.h"
#include "Views/Editor/EditorBundle.h"
#include "Views/Editor/TarvelAssetSchemeHandler.h"
#include "Views/Main/ContentView.h"
#include "Views/Main/NoteEditorPane.h"
#include "Views/Main/OnboardingView.h"
#include "Views/Main/RecoveredNotesSheet.h"
#include "Views/Main/SimpleNotesShellView.h"

#include "TempVault.h"
#include "WebEngineTestApplication.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

// One application for the program: the web engine starts once per process,
// after its scheme is registered; settings stay in a temporary folder.
void mainViewsApplication()
{
    webEngineTestApplication("MainViewsTests", [] {
        static QTemporaryDir sandbox;
        qputenv("XDG_CONFIG_HOME", sandbox.filePath(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", sandbox.filePath(QStringLiteral("data")).toUtf8());
        for (auto format : {QSettings::NativeFormat, QSettings::IniFormat})
            QSettings::setPath(format, QSettings::UserScope, sandbox.filePath(QStringLiteral("config")));
    });
}

class MainContent : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainViewsApplication();
        NoteEditorPane::loadsPage = false;
        vault.write(QStringLiteral("Alpha.md"), QStringLiteral("# Alpha\n\nfirst line\n"));
        vault.write(QStringLiteral("Projects/Beta.md"), QStringLiteral("Beta text with \u00e9 and \U0001F600\r\n"));
        vault.write(QStringLiteral("Projects/diagram.pdf"), QByteArray("%PDF-1.4"));
    }
    void TearDown() override { NoteEditorPane::loadsPage = true; }

    std::unique_ptr<CaptureStore> makeStore(bool withVault = true)
    {
        StoreEnvironment environment;
        environment.supportDirectory = folder.filePath(QStringLiteral("support"));
        environment.isSandboxed = false;
        environment.hostsTests = true;
        auto store = std::make_unique<CaptureStore>(
            std::make_unique<QSettings>(folder.filePath(QStringLiteral("defaults.ini")), QSettings::IniFormat),
            TarvelLaunchConfiguration{}, [](const CloudConfigurationInputs&) { return std::optional<CloudAIConfiguration>(); },
            environment);
        if (withVault) {
            const TarvelVault listed = TarvelVault::make(vault.path());
            store->setVaults({listed});
            store->setSelectedVaultID(listed.id);
            store->setOnboardingPresented(false);
        }
        return store;
    }

    // Chooses a note in the tree, as a click does.
    static void choose(SimpleNotesShellView& shell, const QString& path)
    {
        QTreeWidgetItem* item = shell.itemForPath(path);
        ASSERT_NE(item, nullptr) << path.toStdString();
        shell.fileTree()->setCurrentItem(item);
    }

    static QString disk(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<missing>");
    }

    QTemporaryDir folder;
    TempVault vault;
};

TEST_F(MainContent, OnboardingShowsUntilThereIsAVaultThenTheShellListsIt)
{
    auto store = makeStore(false);
    ContentView content(*store);
    EXPECT_TRUE(content.isShowingOnboarding());
    EXPECT_EQ(content.notesShell(), nullptr);
    EXPECT_GE(content.minimumWidth(), 780);
    EXPECT_GE(content.minimumHeight(), 520);

    // "Add Vault" asks for a folder and lists it.
    store->vaultSessionStore().setFolderChooser([&] { return QStringList{vault.path()}; });
    content.onboarding()->addVaultButton()->click();
    EXPECT_EQ(content.folderGuardSheet(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !content.isShowingOnboarding(); }, 5000));
    ASSERT_NE(content.notesShell(), nullptr);
    EXPECT_NE(content.notesShell()->itemForPath(vault.filePath(QStringLiteral("Alpha.md"))), nullptr);
    EXPECT_NE(content.notesShell()->itemForPath(vault.filePath(QStringLiteral("Projects/Beta.md"))), nullptr);

    // Removing the last vault brings onboarding back.
    store->setVaults({});
    EXPECT_TRUE(content.isShowingOnboarding());
}

TEST_F(MainContent, TheDemoVaultOpensFromOnboarding)
{
    auto store = makeStore(false);
    ContentView content(*store);
    content.onboarding()->demoVaultButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !content.isShowingOnboarding(); }, 5000))
        << store->vaultsState().vaults.size() << " " << store->vaultsState().isOnboardingPresented << " "
        << store->status().displayText().toStdString();
    ASSERT_TRUE(store->selectedVault().has_value());
    EXPECT_TRUE(QTest::qWaitFor([&] { return content.notesShell()->fileTree()->topLevelItemCount() > 0; }, 5000));
}

TEST_F(MainContent, ChoosingANoteLoadsItAndAnEditFromThePageIsSavedExactly)
{
    auto store = makeStore();
    ContentView content(*store);
    content.show();
    SimpleNotesShellView& shell = *content.notesShell();
    const QString beta = vault.filePath(QStringLiteral("Projects/Beta.md"));
    choose(shell, beta);

    const EditorSelectionState& selection = store->editorSelection();
    ASSERT_TRUE(selection.selectedMarkdownFile);
    EXPECT_EQ(selection.selectedMarkdownFile->url, beta);
    EXPECT_EQ(selection.selectedMarkdownVaultID, TarvelVault::make(vault.path()).id);
    EXPECT_EQ(selection.selectedMarkdownText, disk(beta));
    EXPECT_EQ(store->currentNoteTitle(), QStringLiteral("Beta"));
    CodeMirrorEditorView* editor = shell.editorPane()->editorView();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), disk(beta));

    // The page's text binding reaches the store as the live text.
    const QString edited = QStringLiteral("Beta text with \u00e9 and \U0001F600\r\nA new line \u2014 typed.\n");
    editor->coordinator()->callbacks.writeText(edited);
    EXPECT_EQ(selection.selectedMarkdownText, edited);
    EXPECT_TRUE(store->hasUnsavedSelectedNoteChanges());
    EXPECT_TRUE(store->isAutosavePending());
    editor->coordinator()->callbacks.onSelectionChange(12, 5, QStringLiteral("with "));
    EXPECT_EQ(selection.selectedMarkdownSelection, (EditorSelectionState::Range{5, 7}));

    ASSERT_TRUE(store->saveSelectedMarkdownFile());
    EXPECT_EQ(vault.read(QStringLiteral("Projects/Beta.md")), edited.toUtf8());
    EXPECT_FALSE(store->hasUnsavedSelectedNoteChanges());
    EXPECT_FALSE(store->isAutosavePending());
    EXPECT_EQ(store->status(), CaptureStatus::analyzed(QStringLiteral("Saved ") + QFileInfo(vault.path()).fileName()
                                                       + QStringLiteral(" / Projects/Beta.md")));
    EXPECT_TRUE(store->saving().lastMarkdownSaveAt.has_value());

    // A folder or an attachment in the tree leaves the note open.
    choose(shell, vault.filePath(QStringLiteral("Projects/diagram.pdf")));
    EXPECT_EQ(selection.selectedMarkdownFile->url, beta);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell.fileTree()->currentItem() == shell.itemForPath(beta); }, 2000));
}

TEST_F(MainContent, AutosaveWritesInTheBackgroundAndSwitchingNotesFlushesIt)
{
    auto store = makeStore();
    ContentView content(*store);
    content.show();
    SimpleNotesShellView& shell = *content.notesShell();
    const QString alpha = vault.filePath(QStringLiteral("Alpha.md"));
    const QString beta = vault.filePath(QStringLiteral("Projects/Beta.md"));
    choose(shell, alpha);
    CodeMirrorEditorView* editor = shell.editorPane()->editorView();
    editor->coordinator()->callbacks.writeText(QStringLiteral("# Alpha\n\nautosaved\n"));
    ASSERT_TRUE(store->isAutosavePending());

    QSignalSpy finished(store.get(), &CaptureStore::autosaveFinished);
    ASSERT_TRUE(store->runAutosave());
    EXPECT_TRUE(store->saving().isMarkdownFileSaving);
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_TRUE(finished.first().first().toBool());
    EXPECT_EQ(disk(alpha), QStringLiteral("# Alpha\n\nautosaved\n"));
    EXPECT_FALSE(store->hasUnsavedSelectedNoteChanges());
    EXPECT_FALSE(store->saving().isMarkdownFileSaving);

    // Leaving a dirty note writes it before the next one opens.
    editor->coordinator()->callbacks.writeText(QStringLiteral("# Alpha\n\nflushed on switch\n"));
    choose(shell, beta);
    EXPECT_EQ(disk(alpha), QStringLiteral("# Alpha\n\nflushed on switch\n"));
    EXPECT_EQ(store->editorSelection().selectedMarkdownFile->url, beta);
    EXPECT_EQ(editor->text(), disk(beta));

    // With autosave off a dirty note is not left behind unsaved.
    store->setAutosaveEnabled(false);
    editor->coordinator()->callbacks.writeText(QStringLiteral("kept"));
    EXPECT_FALSE(store->isAutosavePending());
    choose(shell, alpha);
    EXPECT_EQ(store->editorSelection().selectedMarkdownFile->url, beta);
    EXPECT_EQ(store->editorSelection().selectedMarkdownText, QStringLiteral("kept"));
    EXPECT_EQ(store->status().kind, CaptureStatus::Kind::validation);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell.fileTree()->currentItem() == shell.itemForPath(beta); }, 2000));
}

TEST_F(MainContent, ChangesOnDiskAreNeverOverwrittenSilently)
{
    auto store = makeStore();
    const QString alpha = vault.filePath(QStringLiteral("Alpha.md"));
    store->openMarkdownNote(alpha);
    store->editorTextChanged(QStringLiteral("mine"));
    vault.write(QStringLiteral("Alpha.md"), QStringLiteral("theirs"));

    // Autosave refuses; a manual save without an answer cancels.
    QSignalSpy finished(store.get(), &CaptureStore::autosaveFinished);
    ASSERT_TRUE(store->runAutosave());
    ASSERT_TRUE(finished.wait(5000));
    EXPECT_FALSE(finished.first().first().toBool());
    EXPECT_EQ(disk(alpha), QStringLiteral("theirs"));
    EXPECT_FALSE(store->saveSelectedMarkdownFile());
    EXPECT_EQ(store->status(), CaptureStatus::validation(QStringLiteral("Save cancelled \u2014 Alpha.md changed on disk.")));
    EXPECT_EQ(disk(alpha), QStringLiteral("theirs"));
    EXPECT_EQ(store->editorSelection().selectedMarkdownText, QStringLiteral("mine"));

    // Save a Copy keeps both and moves the editor to the copy.
    QString asked;
    store->externalChangePrompt = [&](const QString& name) {
        asked = name;
        return CaptureStore::ExternalChangeChoice::saveBoth;
    };
    ASSERT_TRUE(store->saveSelectedMarkdownFile());
    EXPECT_EQ(asked, QStringLiteral("Alpha.md"));
    EXPECT_EQ(disk(alpha), QStringLiteral("theirs"));
    EXPECT_EQ(disk(vault.filePath(QStringLiteral("Alpha 2.md"))), QStringLiteral("mine"));
    EXPECT_EQ(store->editorSelection().selectedMarkdownFile->url, vault.filePath(QStringLiteral("Alpha 2.md")));

    // Reload Theirs takes the disk text; Overwrite writes the live text.
    store->editorTextChanged(QStringLiteral("mine again"));
    vault.write(QStringLiteral("Alpha 2.md"), QStringLiteral("theirs again"));
    EXPECT_TRUE(store->saveSelectedMarkdownFile(false, CaptureStore::ExternalChangeChoice::useDisk));
    EXPECT_EQ(store->editorSelection().selectedMarkdownText, QStringLiteral("theirs again"));
    EXPECT_FALSE(store->hasUnsavedSelectedNoteChanges());
    store->editorTextChanged(QStringLiteral("final"));
    vault.write(QStringLiteral("Alpha 2.md"), QStringLiteral("outside"));
    EXPECT_TRUE(store->saveSelectedMarkdownFile(false, CaptureStore::ExternalChangeChoice::keepMine));
    EXPECT_EQ(disk(vault.filePath(QStringLiteral("Alpha 2.md"))), QStringLiteral("final"));

    // A file deleted outside is written again.
    store->editorTextChanged(QStringLiteral("recreated"));
    QFile::remove(vault.filePath(QStringLiteral("Alpha 2.md")));
    EXPECT_TRUE(store->saveSelectedMarkdownFile());
    EXPECT_EQ(disk(vault.filePath(QStringLiteral("Alpha 2.md"))), QStringLiteral("recreated"));
}

TEST_F(MainContent, UnsavedTextIsKeptInTheRecoveryJournalAndOfferedAtTheNextLaunch)
{
    const QString alpha = vault.filePath(QStringLiteral("Alpha.md"));
    const auto leaveUnsaved = [&](const QString& text) {
        auto store = makeStore();
        store->setAutosaveEnabled(false);
        store->openMarkdownNote(alpha);
        store->editorTextChanged(QStringLiteral("typed but not saved"));
        // The page's newer text for recovery wins over the binding's.
        store->recordRecoveryText(text);
        store->recordCleanShutdownForRecovery();
    };
    leaveUnsaved(QStringLiteral("typed but not saved, and more"));
    {
        auto relaunched = makeStore();
        ASSERT_EQ(relaunched->pendingRecoveredBuffers().size(), 1);
        const cindral::RecoverableBuffer& buffer = relaunched->pendingRecoveredBuffers().first();
        EXPECT_EQ(buffer.text, QStringLiteral("typed but not saved, and more"));
        EXPECT_EQ(buffer.originalPath, alpha);
        EXPECT_EQ(buffer.title, QStringLiteral("Alpha"));
        EXPECT_EQ(disk(alpha), QStringLiteral("# Alpha\n\nfirst line\n"));

        // Restoring writes a new note beside the original and opens it.
        ContentView content(*relaunched);
        content.show();
        ASSERT_NE(content.recoveredNotesSheet(), nullptr);
        content.recoveredNotesSheet()->restoreButton()->click();
        const QString restored = vault.filePath(QStringLiteral("Recovered \u2014 Alpha.md"));
        EXPECT_EQ(disk(restored), QStringLiteral("typed but not saved, and more"));
        EXPECT_EQ(disk(alpha), QStringLiteral("# Alpha\n\nfirst line\n"));
        EXPECT_TRUE(relaunched->pendingRecoveredBuffers().isEmpty());
        EXPECT_TRUE(QTest::qWaitFor([&] {
            const auto& file = relaunched->editorSelection().selectedMarkdownFile;
            return file && file->url == restored;
        }, 2000));
        relaunched->recordCleanShutdownForRecovery();
    }
    EXPECT_TRUE(makeStore()->pendingRecoveredBuffers().isEmpty());

    // Dismissing the offer discards it for good.
    leaveUnsaved(QStringLiteral("to be discarded"));
    {
        auto relaunched = makeStore();
        ContentView content(*relaunched);
        content.show();
        ASSERT_NE(content.recoveredNotesSheet(), nullptr);
        content.recoveredNotesSheet()->reject();
        EXPECT_TRUE(relaunched->pendingRecoveredBuffers().isEmpty());
    }
    EXPECT_TRUE(makeStore()->pendingRecoveredBuffers().isEmpty());
}

TEST_F(MainContent, SwitchingVaultsAsksAboutUnsavedText)
{
    TempVault other;
    other.write(QStringLiteral("Other.md"), QStringLiteral("other vault\n"));
    const QString alpha = vault.filePath(QStringLiteral("Alpha.md"));
    struct Case {
        ContentView::DiscardAnswer answer;
        bool switches;
        QString onDisk;
    };
    const Case cases[] = {
        {ContentView::DiscardAnswer::cancel, false, QStringLiteral("# Alpha\n\nfirst line\n")},
        {ContentView::DiscardAnswer::discard, true, QStringLiteral("# Alpha\n\nfirst line\n")},
        {ContentView::DiscardAnswer::save, true, QStringLiteral("unsaved words")},
    };
    for (const Case& c : cases) {
        vault.write(QStringLiteral("Alpha.md"), QStringLiteral("# Alpha\n\nfirst line\n"));
        auto store = makeStore();
        const TarvelVault second = TarvelVault::make(other.path());
        store->setVaults({TarvelVault::make(vault.path()), second});
        // Not shown: the question needs no editor page.
        ContentView content(*store);
        store->openMarkdownNote(alpha);
        store->editorTextChanged(QStringLiteral("unsaved words"));
        store->vaultSessionStore().switchToVault(second);
        ASSERT_NE(content.discardConfirmation(), nullptr);
        EXPECT_EQ(content.discardConfirmation()->text(),
                  QStringLiteral("This file has unsaved changes. Closing it will discard your edits and keep the last "
                                 "saved version on disk."));
        content.answerDiscardConfirmation(c.answer);
        EXPECT_FALSE(store->prompts().isMarkdownTabDiscardConfirmationPresented);
        EXPECT_EQ(store->vaultsState().selectedVaultID == second.id, c.switches);
        EXPECT_EQ(disk(alpha), c.onDisk);
    }
}

TEST_F(MainContent, PaneLayoutRequestsAreTakenOnceAndLeaveFocusWritingFirst)
{
    auto store = makeStore();
    ContentView content(*store);
    SimpleNotesShellView& shell = *content.notesShell();
    store->setPendingPaneLayoutRequest(PaneLayoutRequest{QUuid::createUuid(), SimplePaneLayout::editorOnly});
    EXPECT_FALSE(store->panels().pendingPaneLayoutRequest.has_value());
    EXPECT_FALSE(shell.isFileTreeVisible());
    store->setPendingPaneLayoutRequest(PaneLayoutRequest{QUuid::createUuid(), SimplePaneLayout::listAndEditor});
    EXPECT_TRUE(shell.isFileTreeVisible());

    // In focus writing, editor-only is already the case; another layout
    // ends focus writing and applies on the next turn.
    store->setFocusWritingMode(true);
    content.applyPaneLayout(SimplePaneLayout::editorOnly);
    EXPECT_TRUE(shell.isFileTreeVisible());
    EXPECT_TRUE(store->appearance().isFocusWritingMode);
    shell.setFileTreeVisible(false);
    content.applyPaneLayout(SimplePaneLayout::all);
    EXPECT_FALSE(store->appearance().isFocusWritingMode);
    EXPECT_TRUE(QTest::qWaitFor([&] { return shell.isFileTreeVisible(); }, 2000));
}

TEST_F(MainContent, WikiLinksOpenOrCreateNotesInTheShownNotesVault)
{
    auto store = makeStore();
    store->openMarkdownNote(vault.filePath(QStringLiteral("Alpha.md")));
    store->openWikiLink(QStringLiteral("Beta#Heading|shown text"));
    EXPECT_EQ(store->editorSelection().selectedMarkdownFile->url, vault.filePath(QStringLiteral("Projects/Beta.md")));

    store->openWikiLink(QStringLiteral("missing.pdf"));
    EXPECT_EQ(store->status(), CaptureStatus::validation(QStringLiteral("missing.pdf isn't in this vault.")));

    store->openWikiLink(QStringLiteral("Fresh: idea"));
    EXPECT_EQ(store->editorSelection().selectedMarkdownFile->url, vault.filePath(QStringLiteral("Fresh- idea.md")));
    EXPECT_EQ(disk(vault.filePath(QStringLiteral("Fresh- idea.md"))), QStringLiteral("# Fresh- idea\n\n"));
    EXPECT_EQ(store->status(), CaptureStatus::analyzed(QStringLiteral("Created Fresh- idea.md")));

    store->createNoteFromLink(QString(), QStringLiteral("body"));
    EXPECT_EQ(disk(vault.filePath(QStringLiteral("Untitled.md"))), QStringLiteral("body"));

    auto empty = makeStore(false);
    empty->createNoteFromLink(QStringLiteral("x"), {});
    EXPECT_EQ(empty->status(),
              CaptureStatus::validation(QStringLiteral("Open a vault before creating notes via tarvel:// links.")));
    empty->openWikiLink(QStringLiteral("x"));
    EXPECT_EQ(empty->status(), CaptureStatus::validation(QStringLiteral("Select a vault before opening wiki links.")));
}

// The real page: typing in it reaches the store and a save writes it.
TEST_F(MainContent, TypingInTheRealPageIsSavedToDisk)
{
    if (!EditorBundle::bytes())
        GTEST_SKIP() << "the editor page bundle is not built; build the TarvelEditorBundle target first";
    NoteEditorPane::loadsPage = true;
    auto store = makeStore();
    ContentView content(*store);
    content.resize(1000, 700);
    content.show();
    const QString alpha = vault.filePath(QStringLiteral("Alpha.md"));
    choose(*content.notesShell(), alpha);
    CodeMirrorEditorView* editor = content.notesShell()->editorPane()->editorView();
    ASSERT_NE(editor, nullptr);
    bool ready = false;
    editor->coordinator()->callbacks.onContentReady = [&](const QString& token) { ready = ready || token == alpha; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return ready; }, 30000)) << "the page never reported its content ready";

    bool done = false;
    editor->bridge()->call(QStringLiteral("replaceRange"), {0, 0, QStringLiteral("Typed \u00e9\U0001F600 ")},
                           [&](const QJsonValue&, const QString&) { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
    const QString expected = QStringLiteral("Typed \u00e9\U0001F600 # Alpha\n\nfirst line\n");
    ASSERT_TRUE(QTest::qWaitFor([&] { return store->editorSelection().selectedMarkdownText == expected; }, 10000))
        << store->editorSelection().selectedMarkdownText.toStdString();
    ASSERT_TRUE(store->saveSelectedMarkdownFile());
    EXPECT_EQ(vault.read(QStringLiteral("Alpha.md")), expected.toUtf8());
    editor->tearDown();
}

} // namespace
