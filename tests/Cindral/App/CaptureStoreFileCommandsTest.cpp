#include "MenuTestSupport.h"

#include "App/FileMenuStoreHooks.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

class NewNoteTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = h.path(QStringLiteral("vault"));
        QDir().mkpath(root);
        root = QFileInfo(root).canonicalFilePath();
        vault = h.selectVault(root);
    }

    QString write(const QString& relative, const QByteArray& bytes) const
    {
        const QString path = QDir(root).filePath(relative);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }

    QString openedName() const
    {
        const auto& file = h.store->editorSelection().selectedMarkdownFile;
        return file ? file->name : QString();
    }

    MenuStoreHarness h;
    QString root;
    TarvelVault vault;
};

TEST_F(NewNoteTest, WritesUntitledFirstAndNumbersAfterNotesWithText)
{
    h.store->createNewNote();
    EXPECT_TRUE(QFileInfo::exists(root + QStringLiteral("/Untitled.md")));
    EXPECT_EQ(openedName(), QStringLiteral("Untitled.md"));
    EXPECT_EQ(h.store->status(), CaptureStatus::analyzed(QStringLiteral("Created Untitled.md")));
    EXPECT_TRUE(h.store->saving().writeFirstUntitledNotePaths.contains(root + QStringLiteral("/Untitled.md")));
    EXPECT_EQ(h.store->editorSelection().selectedMarkdownVaultID, vault.id);

    write(QStringLiteral("Untitled.md"), "now with text");
    h.store->createNewNote();
    EXPECT_EQ(openedName(), QStringLiteral("Untitled 2.md"));
    EXPECT_EQ(h.store->status(), CaptureStatus::analyzed(QStringLiteral("Created Untitled 2.md")));
    EXPECT_EQ(QFileInfo(root + QStringLiteral("/Untitled 2.md")).size(), 0);
}

TEST_F(NewNoteTest, UnsavedTextOfTheOpenNoteIsNeverDropped)
{
    h.store->setAutosaveEnabled(false);
    h.store->openMarkdownNote(write(QStringLiteral("Draft.md"), "saved"));
    ASSERT_EQ(openedName(), QStringLiteral("Draft.md"));
    h.store->editorTextChanged(QStringLiteral("typed but unsaved"));
    h.store->createNewNote();
    EXPECT_EQ(openedName(), QStringLiteral("Draft.md"));
    EXPECT_EQ(h.store->editorSelection().selectedMarkdownText, QStringLiteral("typed but unsaved"));
    EXPECT_EQ(h.store->status().kind, CaptureStatus::Kind::validation);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Untitled.md")));
}

TEST_F(NewNoteTest, ReusesAnEmptyUntitledNoteInsteadOfLitteringTheFolder)
{
    write(QStringLiteral("Untitled.md"), "text");
    write(QStringLiteral("Untitled 2.md"), " \n\t\n");
    h.store->createNewNote();
    EXPECT_EQ(openedName(), QStringLiteral("Untitled 2.md"));
    EXPECT_EQ(h.store->status(), CaptureStatus::analyzed(QStringLiteral("Reusing Untitled 2.md")));
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Untitled 3.md")));
}

TEST_F(NewNoteTest, OnlyExactUntitledNamesOfUtf8TextAreReused)
{
    // Lower case, two spaces and bytes that are not UTF-8 never count as empty untitled notes.
    write(QStringLiteral("untitled.md"), "");
    write(QStringLiteral("Untitled  2.md"), "");
    write(QStringLiteral("Untitled.md"), QByteArray("\xff\xfe", 2));
    EXPECT_FALSE(CaptureStore::reusableUntitledNote(root));
    write(QStringLiteral("Untitled 10.md"), "");
    write(QStringLiteral("Untitled 3.md"), "");
    // Code-point order: "Untitled 10.md" sorts before "Untitled 3.md".
    EXPECT_EQ(CaptureStore::reusableUntitledNote(root), root + QStringLiteral("/Untitled 10.md"));
}

TEST_F(NewNoteTest, NeverOverwritesAndReportsAVanishedFolder)
{
    h.store->defaults().setValue(QStringLiteral("tarvel.notes.newNoteLocation"), QStringLiteral("currentNoteFolder"));
    const QString gone = write(QStringLiteral("Gone/Note.md"), "x");
    VaultFileNode node;
    node.url = gone;
    node.name = QStringLiteral("Note.md");
    h.store->setSelectedMarkdownFile(node);
    QDir(root + QStringLiteral("/Gone")).removeRecursively();
    h.store->createNewNote();
    EXPECT_EQ(h.store->status().kind, CaptureStatus::Kind::failure);
    EXPECT_FALSE(QFileInfo::exists(root + QStringLiteral("/Gone")));
    EXPECT_TRUE(h.store->saving().writeFirstUntitledNotePaths.isEmpty());
}

TEST_F(NewNoteTest, FolderFollowsTheLocationPreference)
{
    auto folderNode = [](const QString& path, QList<VaultFileNode> children = {}) {
        VaultFileNode node;
        node.id = node.url = path;
        node.name = QFileInfo(path).fileName();
        node.kind = VaultFileKind::folder;
        node.children = children;
        return node;
    };
    const QString nestedInbox = root + QStringLiteral("/Archive/inbox");
    const QString captures = root + QStringLiteral("/Captures");
    h.store->setVaultFileTrees(vault.id, {folderNode(root + QStringLiteral("/Archive"), {folderNode(nestedInbox)}),
                                          folderNode(captures)});
    VaultFileNode open;
    open.url = root + QStringLiteral("/Projects/Client/Note.md");
    h.store->setSelectedMarkdownFile(open);

    struct Case {
        QString preference;
        QString folder;
    };
    // A matching folder nested early in the tree wins over a later top-level one.
    const Case cases[] = {{QString(), root},
                          {QStringLiteral("vaultRoot"), root},
                          {QStringLiteral("somethingElse"), root},
                          {QStringLiteral("inboxFolder"), nestedInbox},
                          {QStringLiteral("currentNoteFolder"), root + QStringLiteral("/Projects/Client")}};
    for (const Case& c : cases) {
        h.store->defaults().setValue(QStringLiteral("tarvel.notes.newNoteLocation"), c.preference);
        EXPECT_EQ(h.store->newNoteFolder(vault), c.folder) << c.preference.toStdString();
    }

    // A note of another folder tree falls back to the vault's top folder.
    h.store->defaults().setValue(QStringLiteral("tarvel.notes.newNoteLocation"), QStringLiteral("currentNoteFolder"));
    open.url = QStringLiteral("/elsewhere/Note.md");
    h.store->setSelectedMarkdownFile(open);
    EXPECT_EQ(h.store->newNoteFolder(vault), root);
}

TEST(FirstFolder, MatchesNormalisedNamesDepthFirst)
{
    auto folder = [](const QString& name, QList<VaultFileNode> children = {}) {
        VaultFileNode node;
        node.name = name;
        node.url = QStringLiteral("/v/") + name;
        node.kind = VaultFileKind::folder;
        node.children = children;
        return node;
    };
    VaultFileNode file = folder(QStringLiteral("Daily Notes"));
    file.kind = VaultFileKind::markdown;
    const QList<VaultFileNode> tree = {file, folder(QStringLiteral("Archive"), {folder(QStringLiteral("daily_notes"))}),
                                       folder(QStringLiteral("Daily-Notes"))};
    EXPECT_EQ(CaptureStore::firstFolder({QStringLiteral("Daily Notes")}, tree), QStringLiteral("/v/daily_notes"));
    EXPECT_FALSE(CaptureStore::firstFolder({QStringLiteral("Journal")}, tree));
}

TEST(NewNoteVault, NoVaultReportsAndOpenNoteVaultCounts)
{
    MenuStoreHarness h;
    h.store->createNewNote();
    EXPECT_EQ(h.store->status(),
              CaptureStatus::validation(QStringLiteral("Select a vault before creating a new note.")));

    // A listed vault of the open note is the target even with none selected.
    const QString folder = h.path(QStringLiteral("other"));
    QDir().mkpath(folder);
    const TarvelVault other = TarvelVault::make(QFileInfo(folder).canonicalFilePath());
    h.store->setVaults({other});
    h.store->setSelectedMarkdownVaultID(other.id);
    ASSERT_TRUE(h.store->newNoteTargetVault());
    EXPECT_EQ(h.store->newNoteTargetVault()->id, other.id);
    h.store->createNewNote();
    EXPECT_TRUE(QFileInfo::exists(other.url + QStringLiteral("/Untitled.md")));
}

TEST(FileCommandsStore, DerivedFlagsAndRefusals)
{
    MenuStoreHarness h;
    // Capture needs a vault folder and a draft that is not blank.
    h.store->setDraft(QStringLiteral("thought"));
    EXPECT_FALSE(h.store->canCaptureDraft());
    const QString folder = h.path(QStringLiteral("v"));
    QDir().mkpath(folder);
    h.selectVault(folder);
    EXPECT_TRUE(h.store->canCaptureDraft());
    h.store->setDraft(QStringLiteral(" \n\t "));
    EXPECT_FALSE(h.store->canCaptureDraft());

    // Reload: only an open note without unsaved edits and with no save running.
    EXPECT_FALSE(h.store->canReloadSelectedNoteFromDisk());
    VaultFileNode node;
    node.url = folder + QStringLiteral("/a.md");
    node.name = QStringLiteral("a.md");
    h.store->setSelectedMarkdownFile(node);
    EXPECT_TRUE(h.store->canReloadSelectedNoteFromDisk());
    h.store->setMarkdownFileSaving(true);
    EXPECT_FALSE(h.store->canReloadSelectedNoteFromDisk());
    h.store->setMarkdownFileSaving(false);
    h.store->setSelectedMarkdownText(QStringLiteral("edited"));
    EXPECT_FALSE(h.store->canReloadSelectedNoteFromDisk());
    h.store->reloadSelectedNoteFromDisk();
    EXPECT_EQ(h.store->status(), CaptureStatus::validation(
                                     QStringLiteral("Save or discard changes before reloading from disk.")));

    // Reload reads what is on disk now.
    QFile file(node.url);
    file.open(QIODevice::WriteOnly);
    file.write("from disk");
    file.close();
    h.store->setSelectedMarkdownText(QString());
    h.store->reloadSelectedNoteFromDisk();
    EXPECT_EQ(h.store->editorSelection().selectedMarkdownText, QStringLiteral("from disk"));
    EXPECT_FALSE(h.store->hasUnsavedSelectedMarkdownChanges());

    // Trash asks first and deletes nothing.
    h.store->discardOrTrashSelectedNote();
    EXPECT_TRUE(h.store->prompts().isMarkdownFileDeleteConfirmationPresented);
    EXPECT_EQ(h.store->prompts().markdownFilePendingDeletion, node);
    EXPECT_TRUE(QFileInfo::exists(node.url));

    const auto printed = h.store->printSelectedNote();
    ASSERT_TRUE(printed);
    EXPECT_EQ(printed->text, QStringLiteral("from disk"));
    h.store->setSelectedMarkdownFile(std::nullopt);
    EXPECT_FALSE(h.store->printSelectedNote());
    EXPECT_EQ(h.store->status(), CaptureStatus::validation(QStringLiteral("Open a note before printing.")));
}

TEST(FileCommandsStore, DraftTabsAreDiscardedNotTrashedOrReloaded)
{
    MenuStoreHarness h;
    VaultFileNode node;
    node.url = h.path(QStringLiteral("Untitled.md"));
    node.name = QStringLiteral("Untitled.md");
    MarkdownEditorTab draft;
    draft.id = QStringLiteral("draft-1");
    draft.node = node;
    draft.isDraft = true;
    h.store->setOpenMarkdownTabs({draft});
    h.store->setSelectedMarkdownTabID(draft.id);
    h.store->setSelectedMarkdownFile(node);

    EXPECT_TRUE(h.store->isSelectedMarkdownTabDraft());
    EXPECT_FALSE(h.store->canReloadSelectedNoteFromDisk());
    h.store->reloadSelectedNoteFromDisk();
    EXPECT_EQ(h.store->status(),
              CaptureStatus::validation(QStringLiteral("Save the untitled draft before reloading.")));
    h.store->discardOrTrashSelectedNote();
    EXPECT_TRUE(h.store->prompts().isMarkdownTabDiscardConfirmationPresented);
    EXPECT_EQ(h.store->prompts().markdownTabPendingDiscardID, draft.id);
    EXPECT_FALSE(h.store->prompts().isMarkdownFileDeleteConfirmationPresented);

    const FileNoteCommandHooks hooks = FileMenuStoreHooks::fileNoteCommands(h.store.get());
    EXPECT_TRUE(hooks.state().isSelectedMarkdownTabDraft);
}

TEST(FileCommandsStore, FolderSheetNeedsAVault)
{
    MenuStoreHarness h;
    h.store->beginVaultItemCreation(PromptsState::VaultItemCreationKind::folder, std::nullopt, std::nullopt);
    EXPECT_EQ(h.store->status(),
              CaptureStatus::validation(QStringLiteral("Select a vault before creating files or folders.")));
    EXPECT_FALSE(h.store->prompts().isVaultItemCreationPresented);
    const QString folder = h.path(QStringLiteral("v"));
    QDir().mkpath(folder);
    const TarvelVault vault = h.selectVault(folder);
    h.store->beginVaultItemCreation(PromptsState::VaultItemCreationKind::folder, std::nullopt, std::nullopt);
    EXPECT_TRUE(h.store->prompts().isVaultItemCreationPresented);
    EXPECT_EQ(h.store->prompts().vaultItemCreationKind, PromptsState::VaultItemCreationKind::folder);
    EXPECT_EQ(h.store->prompts().vaultItemCreationVaultID, vault.id);
}

TEST(FileCommandsStore, RetroTitleAndIntegritySwitch)
{
    MenuStoreHarness h;
    struct Case {
        bool cloud, key, ollama;
        const char* title;
    };
    const Case cases[] = {{false, true, true, "Monthly Local Retro"},
                          {true, false, false, "Monthly Local Retro"},
                          {true, true, false, "Monthly AI Retro"},
                          {true, false, true, "Monthly AI Retro"}};
    for (const Case& c : cases) {
        h.store->setCloudAIEnabled(c.cloud);
        h.store->setOllamaEnabled(c.ollama);
        h.store->setCloudAIProviderKeyAvailabilityLoader([k = c.key] { return k; });
        h.store->refreshCloudAIProviderKeyAvailability();
        spinUntil([&] { return h.store->preferences().hasConfiguredCloudAIProviderKey == c.key; }, 2000);
        EXPECT_EQ(h.store->monthlyRetroTitle(), QString::fromLatin1(c.title)) << c.cloud << c.key << c.ollama;
    }

    const QString key = QStringLiteral("tarvel.integrity.deterministic.enabled.v1");
    EXPECT_TRUE(h.store->isNoteIntegrityEnabled());
    h.store->defaults().setValue(key, false);
    EXPECT_FALSE(h.store->isNoteIntegrityEnabled());
    h.store->defaults().setValue(key, QStringLiteral("no"));
    EXPECT_TRUE(h.store->isNoteIntegrityEnabled());
    h.store->defaults().setValue(key, true);
    EXPECT_TRUE(h.store->isNoteIntegrityEnabled());
}

TEST(FileMenuStoreHooks, StateFollowsTheStore)
{
    MenuStoreHarness h;
    const FileNoteCommandHooks hooks = FileMenuStoreHooks::fileNoteCommands(h.store.get());
    EXPECT_FALSE(hooks.state().hasSelectedVault);
    int refreshes = 0;
    QObject context;
    hooks.observe(&context, [&] { ++refreshes; });
    h.store->setSelectedMarkdownVaultID(QStringLiteral("/somewhere"));
    EXPECT_GT(refreshes, 0);
    EXPECT_TRUE(hooks.state().hasSelectedMarkdownVaultID);

    // Manuscripts is a one-shot request with a fresh id every time.
    hooks.openManuscripts();
    const auto first = h.store->panels().pendingPaletteWorkspaceRequest;
    hooks.openManuscripts();
    ASSERT_TRUE(first && h.store->panels().pendingPaletteWorkspaceRequest);
    EXPECT_NE(first->id, h.store->panels().pendingPaletteWorkspaceRequest->id);
    EXPECT_EQ(first->target.kind, PaletteWorkspaceRequest::Target::Kind::manuscripts);
}

} // namespace
