#pragma once

#include "App/TarvelURLRouter.h"

#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class AppDelegate;
class CaptureStore;

// The store operations a `tarvel:` URL may start. Each is installed once the
// store offers it; an operation not installed reports that it cannot run.
struct StoreURLOperations {
    std::function<void(const QString&)> setMenuSearchQuery;
    std::function<void()> showSearchPanel;
    // The vault of the note shown in the editor, if any.
    std::function<std::optional<QString>()> shownNoteVaultFolder;
    std::function<void(const QString&)> openWikiLink;
    std::function<void(const std::optional<QString>&)> openManuscript;
    std::function<void()> createCanvas;
    std::function<void(const QString&)> openCanvas;
    std::function<void(const QString&, const QString&)> createNoteFromLink;
    std::function<TaskEditOutcome(const QString&, const QString&, qint64)> completeTask;
    std::function<bool()> isSecurityLockEngaged;
};

// Routes `tarvel:` URLs to the central store, its status line and selected
// vault, and to the application delegate.
class CaptureStoreURLRouterHost : public TarvelURLRouterHost {
public:
    CaptureStoreURLRouterHost(CaptureStore& store, AppDelegate& delegate, StoreURLOperations operations = {});

    void showMainWindow() override;
    void activateApplication() override;
    bool isSecurityLockEngaged() const override;
    void setValidationStatus(const QString& message) override;
    void setMenuSearchQuery(const QString& query) override;
    void showSearchPanel() override;
    std::optional<QString> wikiLinkVaultFolder() const override;
    void openWikiLink(const QString& target) override;
    std::optional<QString> selectedVaultFolder() const override;
    void openManuscript(const std::optional<QString>& noteFile) override;
    void createCanvas() override;
    void openCanvas(const QString& canvasFile) override;
    void createNoteFromLink(const QString& title, const QString& content) override;
    void setAnalyzedStatus(const QString& message) override;
    TaskEditOutcome completeTask(const QString& noteFile, const QString& expectedText, qint64 nearLine) override;

private:
    void unavailable();

    QPointer<CaptureStore> m_store;
    QPointer<AppDelegate> m_delegate;
    StoreURLOperations m_operations;
};
