#pragma once

#include "App/StandaloneEditorWindowRegistry.h"
#include "Models/EditorWindowRequest.h"

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <functional>
#include <optional>

// The tabs of one standalone editor window as saved for the next launch.
struct StandaloneEditorSessionSnapshot {
    QString id;
    QStringList filePaths;
    std::optional<QString> selectedPath;
    QStringList pinnedPaths;

    // Saved snapshots under "tarvel.standalone.restorableSessions"; a value
    // that is not a list of snapshots reads as none.
    static QList<StandaloneEditorSessionSnapshot> listFromJson(const QByteArray& json);
    bool operator==(const StandaloneEditorSessionSnapshot&) const = default;
};

// Which standalone editor windows exist: restored at launch, opened for files
// from outside. Main thread only.
namespace StandaloneEditorWindows {

struct RestoreOutcome {
    QList<StandaloneEditorRestorePlan> plans; // one window each, in order
    QStringList removedSnapshotIDs;           // snapshots with no file left
};

// Every file is restored at most once, in the first snapshot naming it;
// files that are gone are left out.
RestoreOutcome planRestore(const QList<StandaloneEditorSessionSnapshot>& snapshots,
                           const std::function<bool(const QString&)>& fileExists);

// What opening files from outside acts on.
struct ExternalFileHooks {
    std::function<bool(const QString& path)> isInVault;
    std::function<void()> showMainWindow;
    std::function<void()> announceMainEditorOpening;
    std::function<void(const QUrl&)> openInMainEditor;
    // Whether an open standalone editor window took the file.
    std::function<bool(const QUrl&)> focusStandaloneEditor;
    std::function<void(const EditorWindowRequest&)> openEditorWindow;
};

// Vault files open in the main editor; the others go to standalone windows,
// one new window for a batch that no open window takes.
void openExternalMarkdownFiles(const QList<QUrl>& files, const ExternalFileHooks& hooks);

// Hands the file to the open window that shows it, else the front one.
bool focusStandaloneEditor(const QUrl& file);

} // namespace StandaloneEditorWindows
