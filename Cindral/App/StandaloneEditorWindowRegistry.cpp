#include "App/StandaloneEditorWindowRegistry.h"

#include <QApplication>
#include <QCloseEvent>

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

} // namespace StandaloneEditorWindowRegistry
