#include "App/StandaloneEditorWindowRegistry.h"

#include <QApplication>
#include "Vault/VaultPathContainment.h"

#include <QCloseEvent>
#include <QFileInfo>

namespace {

struct RegistryState {
    QList<StandaloneEditorWindowRegistry::Entry> entries;
    QList<StandaloneEditorRestorePlan> plans;
    QList<QUrl> files;
};

RegistryState& state()
{
    static RegistryState s;
    return s;
}

} // namespace

void StandaloneEditorWindowBridge::attach(QWidget* target)
{
    if (!target)
        return;
    if (window == target)
        return;
    if (window)
        window->removeEventFilter(this);
    window = target;
    target->installEventFilter(this);
}

bool StandaloneEditorWindowBridge::allowsClose(CloseRequest request) const
{
    return !shouldClose || shouldClose(request);
}

bool StandaloneEditorWindowBridge::eventFilter(QObject* watched, QEvent* event)
{
    // A close of the window itself (button, window manager); the close-tab
    // shortcut asks `allowsClose(CloseRequest::tab)` on its own.
    if (watched == window && event->type() == QEvent::Close && !allowsClose(CloseRequest::window)) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

namespace StandaloneEditorWindowRegistry {

void prune()
{
    state().entries.removeIf([](const Entry& entry) { return !entry.isLive(); });
}

void registerWindow(StandaloneEditorTabSessionHandle* session, StandaloneEditorWindowBridge* bridge)
{
    prune();
    auto& s = state();
    const bool known = std::any_of(s.entries.cbegin(), s.entries.cend(),
                                   [bridge](const Entry& entry) { return entry.bridge == bridge; });
    if (!known)
        s.entries.append(Entry{session, bridge});
    if (!bridge || !bridge->openFile)
        return;
    if (bridge->applyRestore && session) {
        const QString seed = session->seedFilePath();
        for (qsizetype i = 0; i < s.plans.size(); ++i) {
            if (s.plans.at(i).seedFilePath == seed) {
                const StandaloneEditorRestorePlan plan = s.plans.takeAt(i);
                bridge->applyRestore(plan);
                break;
            }
        }
    }
    if (!s.files.isEmpty()) {
        const QList<QUrl> files = std::exchange(s.files, {});
        for (const QUrl& file : files)
            bridge->openFile(file);
    }
}

void unregisterWindow(StandaloneEditorWindowBridge* bridge)
{
    state().entries.removeIf([bridge](const Entry& entry) { return entry.bridge == bridge; });
    prune();
}

std::optional<Entry> frontmostEntry()
{
    QList<Entry> able;
    for (const Entry& entry : state().entries) {
        if (entry.canOpenFiles())
            able.append(entry);
    }
    if (able.isEmpty())
        return std::nullopt;
    if (QWidget* active = QApplication::activeWindow()) {
        for (const Entry& entry : able) {
            if (entry.bridge->window == active)
                return entry;
        }
    }
    return able.back();
}

QList<Entry> entries()
{
    return state().entries;
}

void enqueueRestorePlan(const StandaloneEditorRestorePlan& plan)
{
    auto& plans = state().plans;
    const bool queued = std::any_of(plans.cbegin(), plans.cend(), [&](const StandaloneEditorRestorePlan& other) {
        return other.seedFilePath == plan.seedFilePath;
    });
    if (!queued)
        plans.append(plan);
}

void enqueuePendingFile(const QUrl& file)
{
    if (!state().files.contains(file))
        state().files.append(file);
}

QList<StandaloneEditorRestorePlan> pendingRestorePlans()
{
    return state().plans;
}

QList<QUrl> pendingFiles()
{
    return state().files;
}

QStringList knownTexts(const QString& path)
{
    prune();
    QStringList texts;
    for (const Entry& entry : state().entries)
        texts += entry.session->knownTexts(path);
    return texts;
}

void retargetTabs(const QString& from, const QString& to)
{
    prune();
    for (const Entry& entry : state().entries)
        entry.session->retargetTabs(from, to);
}

bool hasUnsavedChanges()
{
    prune();
    return std::any_of(state().entries.cbegin(), state().entries.cend(),
                       [](const Entry& entry) { return entry.session->hasUnsavedChanges(); });
}

void reset()
{
    state() = {};
}

namespace {

QString fileOf(const StandaloneEditorTabState& tab)
{
    return cindral::VaultPathContainment::canonical(tab.filePath);
}

QString lastComponent(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace

std::optional<QString> validateNoteMove(const QString& from, const QString& to)
{
    prune();
    const QString source = cindral::VaultPathContainment::canonical(from);
    const QString destination = cindral::VaultPathContainment::canonical(to);
    for (const Entry& entry : state().entries) {
        for (const StandaloneEditorTabState& tab : entry.session->tabStates()) {
            if (tab.isDraft)
                continue;
            const QString file = fileOf(tab);
            if (file == source && entry.session->isSaving())
                return QStringLiteral("Wait for the separate editor window to finish saving before moving this note.");
            if (file == destination && source != destination)
                return QStringLiteral("Close the editor for ") + lastComponent(to)
                    + QStringLiteral(" before moving another note to that path.");
        }
    }
    return std::nullopt;
}

std::optional<QString> validateChapterMoves(const QList<PathEdit>& edits)
{
    prune();
    for (const Entry& entry : state().entries) {
        const auto tabs = entry.session->tabStates();
        for (const PathEdit& edit : edits) {
            const QString file = cindral::VaultPathContainment::canonical(edit.path);
            for (const StandaloneEditorTabState& tab : tabs) {
                if (!tab.isLoaded || tab.isDraft || fileOf(tab) != file)
                    continue;
                if (tab.currentText != edit.original || tab.savedText != edit.original)
                    return QStringLiteral("Save or reload ") + lastComponent(edit.path)
                        + QStringLiteral(" in its editor window before moving this chapter.");
            }
        }
    }
    return std::nullopt;
}

std::expected<QMap<QString, QString>, QString> unsavedChapterDrafts(const QString& vaultFolder,
                                                                    const QSet<QString>& chapters)
{
    prune();
    QSet<QString> canonicalChapters;
    for (const QString& chapter : chapters)
        canonicalChapters.insert(cindral::VaultPathContainment::canonical(chapter));
    QMap<QString, QString> drafts;
    for (const Entry& entry : state().entries) {
        if (!entry.canOpenFiles())
            continue;
        for (const StandaloneEditorTabState& tab : entry.session->tabStates()) {
            if (!tab.isOwned || !tab.isLoaded || tab.isDraft || tab.isEncryptedAtRest || !tab.hasUnsavedEdits()
                || !cindral::VaultPathContainment::contains(tab.filePath, vaultFolder))
                continue;
            const QString key = fileOf(tab);
            if (!canonicalChapters.contains(key))
                continue;
            const auto found = drafts.constFind(key);
            if (found != drafts.constEnd() && found.value() != tab.currentText)
                return std::unexpected(QStringLiteral("Two editor windows contain different drafts of ")
                                       + lastComponent(key) + QStringLiteral(". Resolve them before assembling."));
            drafts.insert(key, tab.currentText);
        }
    }
    return drafts;
}

std::optional<QString> validateManuscriptNote(const QString& noteFile)
{
    prune();
    const QString file = cindral::VaultPathContainment::canonical(noteFile);
    for (const Entry& entry : state().entries) {
        for (const StandaloneEditorTabState& tab : entry.session->tabStates()) {
            if (tab.isLoaded && tab.isOwned && !tab.isDraft && fileOf(tab) == file && tab.hasUnsavedEdits())
                return QStringLiteral(
                    "The manuscript note has unsaved edits. Save that note, then reopen the organizer.");
        }
    }
    return std::nullopt;
}

} // namespace StandaloneEditorWindowRegistry
