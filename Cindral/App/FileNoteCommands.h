#pragma once

#include <QString>

#include <functional>
#include <optional>

class QMenu;
class QObject;
class QWidget;

// What the File menu's new-item and note-file items read each time they
// are refreshed.
struct FileNoteCommandState {
    bool hasSelectedVault = false;
    bool hasSelectedMarkdownVaultID = false;
    bool hasSelectedMarkdownFile = false;
    bool canCaptureDraft = false;
    bool canReloadSelectedNoteFromDisk = false;
    bool isSelectedMarkdownTabDraft = false;
    bool isManuscriptBinderPresented = false;
};

// The chapter move actions the focused manuscript binder publishes.
struct ManuscriptChapterMoveActions {
    bool canMoveUp = false;
    bool canMoveDown = false;
    std::function<void(bool up)> move;
};

// What the items do. An action left empty belongs to a feature that is not
// there yet: its item stays disabled.
struct FileNoteCommandHooks {
    std::function<FileNoteCommandState()> state;
    // Calls `refresh` whenever a value of the state may have changed, for as
    // long as `context` lives.
    std::function<void(QObject* context, std::function<void()> refresh)> observe;
    // The key window; the application's active window when empty.
    std::function<QWidget*()> keyWindow;
    // Asks a standalone editor window to open a new tab or save its tab.
    std::function<void(QWidget* window)> newStandaloneEditorTab;
    std::function<void(QWidget* window)> saveStandaloneEditorTab;

    std::function<void()> createNewNote;
    // Adds a chapter to the open manuscript; an error message on failure.
    std::function<std::optional<QString>()> addChapterToOpenManuscript;
    std::function<void(const QString& message)> reportValidation;
    std::function<void()> beginFolderCreation;
    std::function<void()> openManuscripts;
    std::function<std::optional<ManuscriptChapterMoveActions>()> chapterMoveActions;
    std::function<void()> captureDraft;

    std::function<void()> presentAddVaultPanel;
    std::function<void()> createCanvas;
    std::function<void()> presentVaultMigration;
    // Flushes the main editor's pending table edits and calls `then` once
    // they are in; false when no editor registered a flush.
    std::function<bool(std::function<void()> then)> flushActiveEditor;
    std::function<void()> saveSelectedNote;
    std::function<void()> reloadSelectedNoteFromDisk;
    std::function<void()> revealSelectedNoteInFinder;
    std::function<void()> discardOrTrashSelectedNote;
};

namespace FileNoteCommands {

// How long a save waits for the table flush before it saves anyway.
inline constexpr int tableFlushTimeoutMs = 350;

// Adds the new-item group and, after it, the vault-and-file group. The
// titles and enabled states are refreshed before the menu opens and whenever
// `observe` reports a change.
void installFileNoteCommands(QMenu* menu, const FileNoteCommandHooks& hooks);

} // namespace FileNoteCommands
