#pragma once

#include "App/AppActionRequest.h"

#include <QString>
#include <QUrl>

#include <optional>

// A widget's request to complete one task.
struct TaskCompletionRequest {
    QString notePath; // relative to the vault folder
    qint64 line = 1;  // counted from 1
    QString text;
    bool operator==(const TaskCompletionRequest&) const = default;
};

// What a guarded task edit did.
enum class TaskEditOutcome { updated, unchanged, refused, failed };

// What the URL router acts on: the application delegate, the central store and
// the global search panel. Main thread only.
class TarvelURLRouterHost {
public:
    virtual ~TarvelURLRouterHost() = default;

    // Activates the application and brings the one main window forward.
    virtual void showMainWindow() = 0;
    virtual void activateApplication() = 0;
    virtual bool isSecurityLockEngaged() const = 0;
    // The store's status line, as a validation message.
    virtual void setValidationStatus(const QString& message) = 0;
    // Restarts the global search for the query.
    virtual void setMenuSearchQuery(const QString& query) = 0;
    virtual void showSearchPanel() = 0;
    // The vault that wiki links resolve in: the one of the note shown in the
    // editor, else the selected vault.
    virtual std::optional<QString> wikiLinkVaultFolder() const = 0;
    virtual void openWikiLink(const QString& target) = 0;
    virtual std::optional<QString> selectedVaultFolder() const = 0;
    // A note file inside the selected vault, or nothing for the manuscripts
    // workspace.
    virtual void openManuscript(const std::optional<QString>& noteFile) = 0;
    virtual void createCanvas() = 0;
    // A canvas file inside the selected vault.
    virtual void openCanvas(const QString& canvasFile) = 0;
    virtual void createNoteFromLink(const QString& title, const QString& content) = 0;
    // The store's status line, as a success message.
    virtual void setAnalyzedStatus(const QString& message) = 0;
    // Marks the open task with `expectedText` near `nearLine` (counted from 0)
    // of the note done; refusals and failures report their own messages.
    virtual TaskEditOutcome completeTask(const QString& noteFile, const QString& expectedText, qint64 nearLine) = 0;
};

// Decides what a `tarvel:` URL means and acts on it. Stateless.
namespace TarvelURLRouter {

void route(const QUrl& url, TarvelURLRouterHost& host);

// The lower-cased action word: the host, else the path without its slashes.
QString action(const QUrl& url);
// The trimmed value of the first query item named exactly `name`; nothing when
// the item is missing or written without "=".
std::optional<QString> queryValue(const QString& name, const QUrl& url);
std::optional<AppActionRequest> appActionRequest(const QUrl& url);
// A visible canvas file inside the vault named by a vault-relative path.
std::optional<QString> visibleCanvasPath(const QString& path, const QString& vaultFolder);
// A widget's task URL, or nothing when it breaks a rule.
std::optional<TaskCompletionRequest> taskCompletionRequest(const QUrl& url);
void completeTask(const QUrl& url, TarvelURLRouterHost& host);
// A caller's word made fit for the status line and the log: no control or
// direction characters, at most a few dozen characters.
QString displayableWord(const QString& word);

} // namespace TarvelURLRouter
