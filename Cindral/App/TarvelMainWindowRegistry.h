#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>

class TarvelMainWindowDelegateProxy;

enum class TarvelFullScreenTransitionFailure { enter, exit };
QString toString(TarvelFullScreenTransitionFailure failure);

// The one owner of the decision which window is the main window: it keeps one
// canonical main window, retires any other candidate, turns closing the main
// window into hiding it, and holds its decisions back while a main window is
// entering or leaving full screen. Main thread only.
//
// Window identity: a window's identifier is its objectName; its number in the
// breadcrumbs is a small per-process number handed out on first use.
class TarvelMainWindowRegistry {
public:
    static TarvelMainWindowRegistry& shared();

    // Floating panels (quick capture, voice capture, search, note preview).
    static bool isAuxiliaryPanel(const QWidget* window);
    // Standalone editor windows, by identifier or title.
    static bool isStandaloneEditorWindow(const QWidget* window);
    static bool isFullScreen(const QWidget* window);
    static qint64 windowNumber(const QWidget* window);

    bool isMainWindowCandidate(const QWidget* window) const;
    // The candidates among the top-level windows, in their list order.
    QList<QWidget*> mainWindowCandidates() const;

    // The main window's content found this window.
    void claim(QWidget* window);
    // Keeps one main window (the preferred one when it is a candidate) and
    // retires the others.
    void deduplicate(QWidget* preferring = nullptr);
    // Brings the main window forward; nothing when there is none.
    QWidget* present();
    bool isCanonicalWindowVisible() const;
    QWidget* canonicalWindow() const { return m_canonical.data(); }

    // Full-screen transitions, as the window reports them.
    void fullScreenTransitionWillBegin(QWidget* window);
    void fullScreenTransitionDidEnter(QWidget* window);
    void fullScreenExitDidEnd(QWidget* window);
    void fullScreenTransitionDidFail(QWidget* window, TarvelFullScreenTransitionFailure failure);
    bool isInFullScreenTransition(const QWidget* window) const;
    bool hasFullScreenTransitions() const;
    qint64 fullScreenExitHandoffGeneration() const { return m_generation; }

    // Makes closing the window hide it instead.
    void installCloseInterception(QWidget* window);
    TarvelMainWindowDelegateProxy* closeInterceptionProxy() const;

    // Hides a full-screen transition overlay left on screen once no main
    // window is in or entering full screen, then brings `window` forward.
    static void recoverStrandedFullScreenOverlay(QWidget* bringingForward);

    // Where the decisions are logged; the interface breadcrumbs by default.
    std::function<void(const QString&)> recordBreadcrumb;

private:
    TarvelMainWindowRegistry();

    bool isRelevant(const QWidget* window) const;
    void retire(QWidget* window);
    void settleExit(qint64 generation, QPointer<QWidget> window);
    void record(const QString& message) const;
    // The windows in transition that still exist.
    QList<QWidget*> transitionWindows() const;
    bool removeTransitionWindow(const QWidget* window);

    QPointer<QWidget> m_canonical;
    QList<QPointer<QWidget>> m_transitionWindows;
    qint64 m_generation = 0;
    QPointer<TarvelMainWindowDelegateProxy> m_proxy;
};
