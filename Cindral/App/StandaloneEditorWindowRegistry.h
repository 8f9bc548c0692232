#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QWidget>

#include <QMap>
#include <QSet>

#include <expected>
#include <functional>
#include <optional>

// The tabs a restored standalone editor window reopens.
struct StandaloneEditorRestorePlan {
    QString snapshotID;
    QString seedFilePath;
    QStringList additionalFilePaths;
    std::optional<QString> selectedFilePath;
    QStringList pinnedFilePaths;

    bool operator==(const StandaloneEditorRestorePlan&) const = default;
};

// One tab of a standalone editor window as the registry's checks see it.
struct StandaloneEditorTabState {
    QString filePath;     // empty for a draft
    bool isDraft = false;
    bool isLoaded = false;
    bool isOwned = false;
    bool isEncryptedAtRest = false;
    QString currentText;  // the live text for the selected tab
    QString savedText;
    bool hasUnsavedEdits() const { return currentText != savedText; }
};

// What the registry needs of a window's tab session; the session of the
// editor window content implements it.
class StandaloneEditorTabSessionHandle : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual QString seedFilePath() const = 0;
    // Whether a saved (not draft) tab shows the file.
    virtual bool hasTabForFile(const QString& path) const = 0;
    // For every loaded tab showing the file: its current and its saved text.
    virtual QStringList knownTexts(const QString& path) const = 0;
    virtual void retargetTabs(const QString& from, const QString& to) = 0;
    // Whether any tab holds text that is not saved yet.
    virtual bool hasUnsavedChanges() const = 0;
    virtual QList<StandaloneEditorTabState> tabStates() const { return {}; }
    virtual bool isSaving() const { return false; }
};

// One per standalone editor window: how the window's content and the rest of
// the application reach that window.
class StandaloneEditorWindowBridge : public QObject {
    Q_OBJECT
public:
    enum class CloseRequest { tab, window };

    using QObject::QObject;

    QPointer<QWidget> window;
    std::function<bool(CloseRequest)> shouldClose;
    std::function<void(const QUrl&)> openFile;
    std::function<void(const StandaloneEditorRestorePlan&)> applyRestore;

    // Routes the window's close requests through `shouldClose`.
    void attach(QWidget* window);
    // Answers whether a close of this kind may go on.
    bool allowsClose(CloseRequest request) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

// The process-wide list of open standalone editor windows with the plans and
// files waiting for them. Main thread only.
namespace StandaloneEditorWindowRegistry {

struct Entry {
    QPointer<StandaloneEditorTabSessionHandle> session;
    QPointer<StandaloneEditorWindowBridge> bridge;
    bool isLive() const { return session && bridge; }
    bool canOpenFiles() const { return isLive() && bridge->openFile; }
};

void prune();
void registerWindow(StandaloneEditorTabSessionHandle* session, StandaloneEditorWindowBridge* bridge);
void unregisterWindow(StandaloneEditorWindowBridge* bridge);
// The front window able to open files, else the last registered one.
std::optional<Entry> frontmostEntry();
QList<Entry> entries();
void enqueueRestorePlan(const StandaloneEditorRestorePlan& plan);
void enqueuePendingFile(const QUrl& file);
QList<StandaloneEditorRestorePlan> pendingRestorePlans();
QList<QUrl> pendingFiles();
QStringList knownTexts(const QString& path);
void retargetTabs(const QString& from, const QString& to);
// Whether any open window holds unsaved text.
bool hasUnsavedChanges();
// For tests: back to the state at launch.
void reset();

// Checks the store runs before touching files these windows may hold
// unsaved; each answers the refusal message, or nothing when it may go on.
std::optional<QString> validateNoteMove(const QString& from, const QString& to);
struct PathEdit {
    QString path;
    QString original;
};
std::optional<QString> validateChapterMoves(const QList<PathEdit>& edits);
// The unsaved texts of the chapters open in these windows, keyed by file, or
// the refusal when two windows hold different drafts of one chapter.
std::expected<QMap<QString, QString>, QString> unsavedChapterDrafts(const QString& vaultFolder,
                                                                    const QSet<QString>& chapters);
std::optional<QString> validateManuscriptNote(const QString& noteFile);

} // namespace StandaloneEditorWindowRegistry
