#include "App/TarvelMainWindowRegistry.h"

#include "App/InterfaceBreadcrumbs.h"
#include "App/TarvelFullScreenTransitions.h"
#include "App/TarvelMainWindowDelegateProxy.h"

#include <QApplication>
#include <QMetaObject>
#include <QStringList>
#include <QTimer>

namespace {

const QString kMainIdentifier = QStringLiteral("TarvelMainWindow");
// A retired window stands for a closed one: it is no candidate any more.
constexpr const char* kRetiredProperty = "tarvelRetiredMainWindow";
constexpr const char* kNumberProperty = "tarvelWindowNumber";
constexpr const char* kRestorableProperty = "tarvelRestorable";

QString numbered(const QString& prefix, const QWidget* window)
{
    return prefix + QString::number(TarvelMainWindowRegistry::windowNumber(window));
}

} // namespace

QString toString(TarvelFullScreenTransitionFailure failure)
{
    return failure == TarvelFullScreenTransitionFailure::enter ? QStringLiteral("enter") : QStringLiteral("exit");
}

TarvelMainWindowRegistry::TarvelMainWindowRegistry()
    : recordBreadcrumb([](const QString& message) { InterfaceBreadcrumbs::record(message); })
{
}

TarvelMainWindowRegistry& TarvelMainWindowRegistry::shared()
{
    static TarvelMainWindowRegistry* registry = new TarvelMainWindowRegistry;
    return *registry;
}

bool TarvelMainWindowRegistry::isAuxiliaryPanel(const QWidget* window)
{
    if (!window)
        return false;
    static const QStringList identifiers = {
        QStringLiteral("TarvelQuickCapturePanel"), QStringLiteral("TarvelVoiceCapturePanel"),
        QStringLiteral("TarvelGlobalSearchPanel"), QStringLiteral("TarvelFloatingNotePreview")};
    static const QStringList titles = {QStringLiteral("Quick Capture"), QStringLiteral("Voice Capture"),
                                       QStringLiteral("Tarvel Search"), QStringLiteral("Note Preview")};
    return identifiers.contains(window->objectName()) || titles.contains(window->windowTitle());
}

bool TarvelMainWindowRegistry::isStandaloneEditorWindow(const QWidget* window)
{
    return window
        && (window->objectName() == QLatin1StringView("TarvelMarkdownEditorWindow")
            || window->windowTitle() == QLatin1StringView("Markdown Editor"));
}

bool TarvelMainWindowRegistry::isFullScreen(const QWidget* window)
{
    return window && window->windowState().testFlag(Qt::WindowFullScreen);
}

qint64 TarvelMainWindowRegistry::windowNumber(const QWidget* window)
{
    if (!window)
        return -1;
    static qint64 next = 0;
    const QVariant stored = window->property(kNumberProperty);
    if (stored.isValid())
        return stored.toLongLong();
    const qint64 number = ++next;
    const_cast<QWidget*>(window)->setProperty(kNumberProperty, number);
    return number;
}

bool TarvelMainWindowRegistry::isMainWindowCandidate(const QWidget* window) const
{
    if (!window || !window->isWindow() || window->property(kRetiredProperty).toBool())
        return false;
    if (isAuxiliaryPanel(window) || isStandaloneEditorWindow(window))
        return false;
    // Dialogs, tool windows, popups and sheets play the part of panels. A
    // parentless widget not shown yet still has the plain widget type.
    const Qt::WindowType type = window->windowType();
    if (type != Qt::Window && type != Qt::Widget)
        return false;
    const QString identifier = window->objectName();
    return identifier == kMainIdentifier || window->windowTitle() == QLatin1StringView("Tarvel")
        || identifier.startsWith(QLatin1StringView("main-AppWindow"));
}

QList<QWidget*> TarvelMainWindowRegistry::mainWindowCandidates() const
{
    QList<QWidget*> candidates;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (isMainWindowCandidate(window))
            candidates.append(window);
    }
    return candidates;
}

QList<QWidget*> TarvelMainWindowRegistry::transitionWindows() const
{
    QList<QWidget*> windows;
    for (const QPointer<QWidget>& window : m_transitionWindows) {
        if (window)
            windows.append(window.data());
    }
    return windows;
}

bool TarvelMainWindowRegistry::hasFullScreenTransitions() const
{
    return !transitionWindows().isEmpty();
}

bool TarvelMainWindowRegistry::isInFullScreenTransition(const QWidget* window) const
{
    return window && transitionWindows().contains(const_cast<QWidget*>(window));
}

bool TarvelMainWindowRegistry::removeTransitionWindow(const QWidget* window)
{
    bool removed = false;
    for (auto it = m_transitionWindows.begin(); it != m_transitionWindows.end();) {
        if (it->isNull() || it->data() == window) {
            removed = removed || it->data() == window;
            it = m_transitionWindows.erase(it);
        } else {
            ++it;
        }
    }
    return removed && window;
}

void TarvelMainWindowRegistry::record(const QString& message) const
{
    if (recordBreadcrumb)
        recordBreadcrumb(message);
}

bool TarvelMainWindowRegistry::isRelevant(const QWidget* window) const
{
    return window && (window == m_canonical.data() || isMainWindowCandidate(window));
}

void TarvelMainWindowRegistry::claim(QWidget* window)
{
    if (!window)
        return;
    TarvelFullScreenTransitions::install();
    if (window == m_canonical.data()) {
        if (!isInFullScreenTransition(window))
            installCloseInterception(window);
        return;
    }
    if (hasFullScreenTransitions() && m_canonical) {
        record(numbered(QStringLiteral("main-window-claim-suppressed fullscreen-transition w#"), window));
        return;
    }
    window->setObjectName(kMainIdentifier);
    window->setWindowTitle(QString());
    window->setProperty(kRestorableProperty, false);
    window->setProperty(kRetiredProperty, QVariant());
    if (m_canonical && m_canonical.data() != window && mainWindowCandidates().contains(m_canonical.data())) {
        retire(window);
        return;
    }
    m_canonical = window;
    installCloseInterception(window);
    deduplicate(window);
}

void TarvelMainWindowRegistry::retire(QWidget* window)
{
    removeTransitionWindow(window);
    window->setProperty(kRestorableProperty, false);
    if (m_proxy && m_proxy->window() == window) {
        m_proxy->detach();
        delete m_proxy.data();
    }
    window->hide();
    window->close();
    window->setProperty(kRetiredProperty, true);
    if (m_canonical.data() == window)
        m_canonical = nullptr;
}

void TarvelMainWindowRegistry::deduplicate(QWidget* preferring)
{
    if (hasFullScreenTransitions()) {
        record(QStringLiteral("main-window-dedup-suppressed fullscreen-transition"));
        return;
    }
    const QList<QWidget*> candidates = mainWindowCandidates();
    if (candidates.isEmpty()) {
        m_canonical = nullptr;
        return;
    }
    QWidget* current = m_canonical && candidates.contains(m_canonical.data()) ? m_canonical.data() : nullptr;
    auto firstWhere = [&candidates](auto predicate) -> QWidget* {
        for (QWidget* window : candidates) {
            if (predicate(window))
                return window;
        }
        return nullptr;
    };
    const auto shown = [](const QWidget* window) { return window->isVisible() && !window->isMinimized(); };
    QWidget* kept = preferring && candidates.contains(preferring) ? preferring : nullptr;
    if (!kept)
        kept = current;
    if (!kept)
        kept = firstWhere([&](QWidget* w) { return w == QApplication::activeWindow() && shown(w); });
    if (!kept)
        kept = firstWhere([&](QWidget* w) { return w->isActiveWindow() && shown(w); });
    if (!kept)
        kept = firstWhere(shown);
    if (!kept)
        kept = candidates.front();

    if (candidates.size() >= 2) {
        QStringList retired;
        for (QWidget* window : candidates) {
            if (window != kept)
                retired.append(QString::number(windowNumber(window)));
        }
        record(QStringLiteral("main-window-dedup keep#") + QString::number(kept ? windowNumber(kept) : -1)
               + QStringLiteral(" retire#[") + retired.join(QLatin1Char(',')) + QLatin1Char(']'));
    }
    for (QWidget* window : candidates) {
        if (window != kept)
            retire(window);
    }
    m_canonical = kept;
}

QWidget* TarvelMainWindowRegistry::present()
{
    deduplicate();
    QWidget* window = m_canonical.data();
    if (!window) {
        const QList<QWidget*> candidates = mainWindowCandidates();
        window = candidates.isEmpty() ? nullptr : candidates.front();
    }
    if (!window)
        return nullptr;
    m_canonical = window;
    if (isInFullScreenTransition(window)) {
        record(numbered(QStringLiteral("main-window-presentation-suppressed fullscreen-transition w#"), window));
        return window;
    }
    if (window->isVisible() && isFullScreen(window)) {
        record(numbered(QStringLiteral("main-window-presentation-suppressed already-fullscreen w#"), window));
        return window;
    }
    if (window->isMinimized())
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

bool TarvelMainWindowRegistry::isCanonicalWindowVisible() const
{
    QWidget* window = m_canonical.data();
    if (!window) {
        const QList<QWidget*> candidates = mainWindowCandidates();
        window = candidates.isEmpty() ? nullptr : candidates.front();
    }
    return window && window->isVisible() && !window->isMinimized();
}

TarvelMainWindowDelegateProxy* TarvelMainWindowRegistry::closeInterceptionProxy() const
{
    return m_proxy.data();
}

void TarvelMainWindowRegistry::installCloseInterception(QWidget* window)
{
    if (!window)
        return;
    if (m_proxy && m_proxy->window() == window)
        return;
    // Only one window is intercepted: the one the registry holds on to.
    if (m_proxy) {
        m_proxy->detach();
        delete m_proxy.data();
    }
    m_proxy = new TarvelMainWindowDelegateProxy(
        window,
        [](QWidget* failed, TarvelFullScreenTransitionFailure failure) {
            TarvelMainWindowRegistry::shared().fullScreenTransitionDidFail(failed, failure);
        },
        false);
}

void TarvelMainWindowRegistry::fullScreenTransitionWillBegin(QWidget* window)
{
    if (!isRelevant(window))
        return;
    ++m_generation;
    if (!isInFullScreenTransition(window))
        m_transitionWindows.append(window);
    record(numbered(QStringLiteral("main-window-fullscreen-will-begin w#"), window));
}

void TarvelMainWindowRegistry::fullScreenTransitionDidEnter(QWidget* window)
{
    if (!window || !removeTransitionWindow(window))
        return;
    record(numbered(QStringLiteral("main-window-fullscreen-did-enter w#"), window));
    deduplicate(m_canonical.data());
}

void TarvelMainWindowRegistry::fullScreenExitDidEnd(QWidget* window)
{
    if (!isRelevant(window) || !isInFullScreenTransition(window))
        return;
    const qint64 generation = ++m_generation;
    record(numbered(QStringLiteral("main-window-fullscreen-did-exit w#"), window));
    QPointer<QWidget> guard(window);
    QTimer::singleShot(0, qApp, [generation, guard] { TarvelMainWindowRegistry::shared().settleExit(generation, guard); });
}

void TarvelMainWindowRegistry::settleExit(qint64 generation, QPointer<QWidget> window)
{
    if (!window || generation != m_generation || isFullScreen(window))
        return;
    removeTransitionWindow(window);
    record(numbered(QStringLiteral("main-window-fullscreen-exit-settled w#"), window));
    deduplicate(m_canonical.data());
}

void TarvelMainWindowRegistry::fullScreenTransitionDidFail(QWidget* window, TarvelFullScreenTransitionFailure failure)
{
    if (!isRelevant(window))
        return;
    ++m_generation;
    removeTransitionWindow(window);
    record(QStringLiteral("main-window-fullscreen-failed-") + toString(failure)
           + numbered(QStringLiteral(" w#"), window));
    deduplicate(m_canonical.data());
}

void TarvelMainWindowRegistry::recoverStrandedFullScreenOverlay(QWidget* bringingForward)
{
    TarvelMainWindowRegistry& registry = shared();
    if (registry.hasFullScreenTransitions())
        return;
    for (QWidget* candidate : registry.mainWindowCandidates()) {
        if (isFullScreen(candidate))
            return;
    }
    QList<QWidget*> overlays;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()
            && QLatin1StringView(window->metaObject()->className()).contains(QLatin1StringView("FullScreenTransitionOverlay")))
            overlays.append(window);
    }
    if (overlays.isEmpty())
        return;
    for (QWidget* overlay : overlays) {
        registry.record(numbered(QStringLiteral("fullscreen-exit-stranded-overlay orderOut w#"), overlay));
        overlay->hide();
    }
    if (bringingForward && bringingForward->isVisible()) {
        bringingForward->raise();
        bringingForward->activateWindow();
    }
}
