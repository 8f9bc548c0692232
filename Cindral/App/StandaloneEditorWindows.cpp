#include "App/StandaloneEditorWindows.h"

#include <QApplication>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

QList<StandaloneEditorSessionSnapshot> StandaloneEditorSessionSnapshot::listFromJson(const QByteArray& json)
{
    QList<StandaloneEditorSessionSnapshot> snapshots;
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isArray())
        return snapshots;
    const auto strings = [](const QJsonValue& value) {
        QStringList list;
        for (const QJsonValue& item : value.toArray()) {
            if (item.isString())
                list.append(item.toString());
        }
        return list;
    };
    for (const QJsonValue& value : document.array()) {
        const QJsonObject object = value.toObject();
        if (!object.value(QStringLiteral("id")).isString() || !object.value(QStringLiteral("filePaths")).isArray())
            return {};
        StandaloneEditorSessionSnapshot snapshot;
        snapshot.id = object.value(QStringLiteral("id")).toString();
        snapshot.filePaths = strings(object.value(QStringLiteral("filePaths")));
        if (object.value(QStringLiteral("selectedPath")).isString())
            snapshot.selectedPath = object.value(QStringLiteral("selectedPath")).toString();
        snapshot.pinnedPaths = strings(object.value(QStringLiteral("pinnedPaths")));
        snapshots.append(snapshot);
    }
    return snapshots;
}

namespace StandaloneEditorWindows {

RestoreOutcome planRestore(const QList<StandaloneEditorSessionSnapshot>& snapshots,
                           const std::function<bool(const QString&)>& fileExists)
{
    RestoreOutcome outcome;
    QSet<QString> claimed;
    for (const StandaloneEditorSessionSnapshot& snapshot : snapshots) {
        QStringList remaining;
        for (const QString& path : snapshot.filePaths) {
            if (!claimed.contains(path) && !remaining.contains(path) && fileExists(path))
                remaining.append(path);
        }
        if (remaining.isEmpty()) {
            outcome.removedSnapshotIDs.append(snapshot.id);
            continue;
        }
        for (const QString& path : remaining)
            claimed.insert(path);
        StandaloneEditorRestorePlan plan;
        plan.snapshotID = snapshot.id;
        plan.seedFilePath = remaining.front();
        plan.additionalFilePaths = remaining.mid(1);
        if (snapshot.selectedPath && remaining.contains(*snapshot.selectedPath))
            plan.selectedFilePath = snapshot.selectedPath;
        for (const QString& pinned : snapshot.pinnedPaths) {
            if (remaining.contains(pinned))
                plan.pinnedFilePaths.append(pinned);
        }
        outcome.plans.append(plan);
    }
    return outcome;
}

void openExternalMarkdownFiles(const QList<QUrl>& files, const ExternalFileHooks& hooks)
{
    QList<QUrl> inVault;
    QList<QUrl> outside;
    for (const QUrl& file : files) {
        // Only files on this machine open in an editor.
        if (!file.isLocalFile())
            continue;
        const QUrl standardized = QUrl::fromLocalFile(QDir::cleanPath(file.toLocalFile()));
        if (hooks.isInVault && hooks.isInVault(standardized.toLocalFile()))
            inVault.append(standardized);
        else
            outside.append(standardized);
    }
    if (!inVault.isEmpty()) {
        if (hooks.showMainWindow)
            hooks.showMainWindow();
        if (hooks.announceMainEditorOpening)
            hooks.announceMainEditorOpening();
        for (const QUrl& file : inVault) {
            if (hooks.openInMainEditor)
                hooks.openInMainEditor(file);
        }
    }
    bool openedWindow = false;
    for (const QUrl& file : outside) {
        if (hooks.focusStandaloneEditor && hooks.focusStandaloneEditor(file))
            continue;
        if (!openedWindow) {
            openedWindow = true;
            if (hooks.openEditorWindow)
                hooks.openEditorWindow(EditorWindowRequest::forFile(file.toLocalFile()));
            continue;
        }
        StandaloneEditorWindowRegistry::enqueuePendingFile(file);
    }
}

bool focusStandaloneEditor(const QUrl& file)
{
    StandaloneEditorWindowRegistry::prune();
    const QString path = QDir::cleanPath(file.toLocalFile());
    std::optional<StandaloneEditorWindowRegistry::Entry> chosen;
    for (const auto& entry : StandaloneEditorWindowRegistry::entries()) {
        if (entry.canOpenFiles() && entry.session->hasTabForFile(path)) {
            chosen = entry;
            break;
        }
    }
    if (!chosen)
        chosen = StandaloneEditorWindowRegistry::frontmostEntry();
    if (!chosen)
        return false;
    chosen->bridge->openFile(file);
    if (QWidget* window = chosen->bridge->window) {
        window->show();
        window->raise();
        window->activateWindow();
    }
    return true;
}

} // namespace StandaloneEditorWindows
