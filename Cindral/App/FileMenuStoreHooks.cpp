#include "App/FileMenuStoreHooks.h"

#include "App/AppDelegate.h"
#include "App/NotePrinter.h"
#include "Stores/CaptureStore.h"
#include "Stores/VaultSessionStore.h"
#include "Views/Editor/TarvelEditorTableFlushCenter.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMetaObject>
#include <QUrl>
#include <QPointer>
#include <QWidget>

namespace FileMenuStoreHooks {

void observeStore(CaptureStore* store, QObject* context, const std::function<void()>& refresh)
{
    if (!store)
        return;
    for (auto signal : {&CaptureStore::vaultsChanged, &CaptureStore::editorSelectionChanged,
                        &CaptureStore::savingChanged, &CaptureStore::captureDraftChanged,
                        &CaptureStore::promptsChanged, &CaptureStore::panelsChanged,
                        &CaptureStore::preferencesChanged, &CaptureStore::editorPreferencesChanged,
                        &CaptureStore::gitBackupChanged, &CaptureStore::editorTabsChanged,
                        &CaptureStore::sheetsChanged, &CaptureStore::aiAssistChanged, &CaptureStore::exportsChanged})
        QObject::connect(store, signal, context, refresh);
}

namespace {

auto observer(CaptureStore* store)
{
    QPointer<CaptureStore> weak(store);
    return [weak](QObject* context, std::function<void()> refresh) { observeStore(weak, context, refresh); };
}

// The standalone editor window answers these by name.
std::function<void(QWidget*)> invokeOnWindow(const char* method)
{
    return [method](QWidget* window) {
        if (window && window->metaObject()->indexOfMethod(QByteArray(method) + "()") >= 0)
            QMetaObject::invokeMethod(window, method);
    };
}

// Selects the file in the desktop's file manager, or opens its folder when
// no file manager answers on the session bus.
void showInFileManager(const QString& path)
{
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    call << QStringList{QUrl::fromLocalFile(path).toString()} << QString();
    const QDBusMessage reply = QDBusConnection::sessionBus().call(call, QDBus::Block, 2000);
    if (reply.type() != QDBusMessage::ReplyMessage)
        QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).path()));
}

// Puts a refusal on the store's status line while the store lives.
std::function<void(const QString&)> validationReporter(CaptureStore* store)
{
    return [weak = QPointer<CaptureStore>(store)](const QString& message) {
        if (weak)
            weak->setStatus(CaptureStatus::validation(message));
    };
}

} // namespace

FileNoteCommandHooks fileNoteCommands(CaptureStore* store)
{
    QPointer<CaptureStore> weak(store);
    FileNoteCommandHooks hooks;
    hooks.state = [weak] {
        FileNoteCommandState state;
        if (!weak)
            return state;
        state.hasSelectedVault = weak->selectedVault().has_value();
        state.hasSelectedMarkdownVaultID = weak->editorSelection().selectedMarkdownVaultID.has_value();
        state.hasSelectedMarkdownFile = weak->editorSelection().hasSelectedMarkdownFile;
        state.canCaptureDraft = weak->canCaptureDraft();
        state.canReloadSelectedNoteFromDisk = weak->canReloadSelectedNoteFromDisk();
        state.isSelectedMarkdownTabDraft = weak->isSelectedMarkdownTabDraft();
        state.isManuscriptBinderPresented = weak->sheets().isManuscriptBinderPresented;
        return state;
    };
    hooks.observe = observer(store);
    hooks.newStandaloneEditorTab = invokeOnWindow("newStandaloneEditorTab");
    hooks.saveStandaloneEditorTab = invokeOnWindow("saveStandaloneEditorTab");
    hooks.reportValidation = validationReporter(store);
    hooks.createNewNote = [weak] {
        if (weak)
            weak->createNewNote();
    };
    hooks.beginFolderCreation = [weak] {
        if (weak)
            weak->beginVaultItemCreation(PromptsState::VaultItemCreationKind::folder, std::nullopt, std::nullopt);
    };
    hooks.openManuscripts = [weak] {
        if (!weak)
            return;
        PaletteWorkspaceRequest request;
        request.target = PaletteWorkspaceRequest::Target::of(PaletteWorkspaceRequest::Target::Kind::manuscripts);
        weak->setPendingPaletteWorkspaceRequest(request);
    };
    hooks.presentAddVaultPanel = [weak] {
        if (weak)
            weak->vaultSessionStore().presentAddVaultPanel();
    };
    hooks.presentVaultMigration = [weak] {
        if (weak)
            weak->updatePrompts([](PromptsState& prompts) { prompts.isVaultMigrationPresented = true; });
    };
    hooks.flushActiveEditor = [](std::function<void()> then) {
        const bool registered = TarvelEditorTableFlushCenter::activeEditorID().has_value();
        TarvelEditorTableFlushCenter::flushActiveEditor(FileNoteCommands::tableFlushTimeoutMs / 1000.0, std::move(then));
        return registered;
    };
    hooks.saveSelectedNote = [weak] {
        if (weak)
            weak->saveSelectedMarkdownFile(false, std::nullopt);
    };
    hooks.reloadSelectedNoteFromDisk = [weak] {
        if (weak)
            weak->reloadSelectedNoteFromDisk();
    };
    hooks.revealSelectedNoteInFinder = [weak] {
        if (!weak || !weak->editorSelection().selectedMarkdownFile)
            return;
        const QString path = weak->editorSelection().selectedMarkdownFile->url;
        showInFileManager(path);
        weak->setStatus(CaptureStatus::analyzed(QStringLiteral("Asked the file manager to select ")
                                                + QFileInfo(path).fileName() + QLatin1Char('.')));
    };
    hooks.discardOrTrashSelectedNote = [weak] {
        if (weak)
            weak->discardOrTrashSelectedNote();
    };
    return hooks;
}

FilePrintCommandHooks filePrintCommands(CaptureStore* store, AppDelegate* delegate, QWidget* window)
{
    QPointer<CaptureStore> weak(store);
    QPointer<AppDelegate> weakDelegate(delegate);
    QPointer<QWidget> weakWindow(window);
    FilePrintCommandHooks hooks;
    hooks.state = [weak] {
        FilePrintCommandState state;
        if (!weak)
            return state;
        state.hasSelectedMarkdownFile = weak->editorSelection().hasSelectedMarkdownFile;
        state.hasFolder = weak->vaultsState().folderURL.has_value();
        state.monthlyRetroTitle = weak->monthlyRetroTitle();
        state.isExporting = weak->prompts().isExporting;
        state.hasSelectedVault = weak->selectedVault().has_value();
        state.isGitSyncEnabled = weak->editorPreferences().isGitSyncEnabled;
        state.isGitSyncing = weak->gitBackup().gitSyncState.kind == GitSyncState::Kind::syncing;
        state.isActiveVaultGitRepository = weak->gitBackup().isActiveVaultGitRepository;
        return state;
    };
    hooks.observe = observer(store);
    if (store)
        hooks.isSandboxed = store->isSandboxed();
    hooks.printSelectedNote = [weak, weakWindow] {
        if (!weak)
            return;
        const std::optional<CaptureStore::NotePrintRequest> request = weak->printSelectedNote();
        if (!request)
            return;
        const bool printed = NotePrinter::printWithDialog(request->title, request->text, weakWindow);
        if (!weak)
            return;
        weak->setStatus(printed ? CaptureStatus::analyzed(QStringLiteral("Printed ") + request->title)
                                : CaptureStatus::idle());
    };
    hooks.requiresUnlock = [weak] {
        return weak && weak->defaults().value(QStringLiteral("tarvel.security.requireUnlock"), false).toBool();
    };
    hooks.reportValidation = validationReporter(store);
    hooks.showMainWindow = [weakDelegate] {
        if (weakDelegate)
            weakDelegate->showMainWindow();
    };
    hooks.showMonthlyReview = [weak] {
        if (!weak)
            return;
        weak->setReviewScope(ReviewScope::month);
        weak->setActiveInspectorDock(InspectorDock::review);
    };
    hooks.isNoteIntegrityEnabled = [weak] { return !weak || weak->isNoteIntegrityEnabled(); };
    hooks.showIntegrityDock = [weak] {
        if (weak)
            weak->setActiveInspectorDock(InspectorDock::integrity);
    };
    hooks.presentGitSyncSetup = [weak] {
        if (weak)
            weak->updateGitBackup([](GitBackupState& backup) { backup.isGitSyncSetupPresented = true; });
    };
    return hooks;
}

EditTextCommandHooks editTextCommands(CaptureStore* store)
{
    QPointer<CaptureStore> weak(store);
    EditTextCommandHooks hooks;
    hooks.state = [weak] {
        EditTextCommandState state;
        if (!weak)
            return state;
        state.hasSelectedMarkdownFile = weak->editorSelection().hasSelectedMarkdownFile;
        state.hasSelectedMarkdownRange = weak->editorSelection().hasSelectedMarkdownRange;
        state.isWritingAssistantRunning = weak->aiAssist().isWritingAssistantRunning;
        return state;
    };
    hooks.observe = observer(store);
    return hooks;
}

} // namespace FileMenuStoreHooks
