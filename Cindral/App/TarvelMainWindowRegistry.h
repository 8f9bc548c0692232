#pragma once

#include <QPointer>
#include <QWidget>

#include <QList>

// The one owner of the decision which window is the main window. Main thread.
class TarvelMainWindowRegistry {
public:
    static TarvelMainWindowRegistry& shared();

    // Floating panels (quick capture, voice capture, search, note preview).
    static bool isAuxiliaryPanel(const QWidget* window);
    // Standalone editor windows, by identifier or title.
    static bool isStandaloneEditorWindow(const QWidget* window);

    bool isMainWindowCandidate(const QWidget* window) const;
    // Makes `window` the canonical main window.
    void claim(QWidget* window);
    QWidget* canonicalWindow() const { return m_canonical.data(); }
    bool isCanonicalWindowVisible() const;
    QList<QWidget*> mainWindowCandidates() const;
    // Keeps one main window: every other candidate is closed.
    void deduplicate(QWidget* preferring = nullptr);
    // Brings the canonical window forward; nothing when there is none.
    QWidget* present();

private:
    QPointer<QWidget> m_canonical;
};
