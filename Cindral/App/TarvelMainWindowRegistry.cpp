#include "App/TarvelMainWindowRegistry.h"

#include <QApplication>

namespace {

const QString kMainIdentifier = QStringLiteral("TarvelMainWindow");

} // namespace

TarvelMainWindowRegistry& TarvelMainWindowRegistry::shared()
{
    static TarvelMainWindowRegistry registry;
    return registry;
}

bool TarvelMainWindowRegistry::isAuxiliaryPanel(const QWidget* window)
{
    if (!window)
        return false;
    static const QStringList identifiers = {
        QStringLiteral("TarvelQuickCapturePanel"), QStringLiteral("TarvelVoiceCapturePanel"),
        QStringLiteral("TarvelGlobalSearchPanel"), QStringLiteral("TarvelFloatingNotePreview")};
    static const QStringList titles = {QStringLiteral("Quick Capture"), QStringLiteral("Voice Capture")};
    return identifiers.contains(window->objectName()) || titles.contains(window->windowTitle());
}

bool TarvelMainWindowRegistry::isStandaloneEditorWindow(const QWidget* window)
{
    return window
        && (window->objectName() == QLatin1StringView("TarvelMarkdownEditorWindow")
            || window->windowTitle() == QLatin1StringView("Markdown Editor"));
}

bool TarvelMainWindowRegistry::isMainWindowCandidate(const QWidget* window) const
{
    return window && window->isWindow() && window->objectName() == kMainIdentifier;
}

void TarvelMainWindowRegistry::claim(QWidget* window)
{
    if (isMainWindowCandidate(window))
        m_canonical = window;
}

bool TarvelMainWindowRegistry::isCanonicalWindowVisible() const
{
    return m_canonical && m_canonical->isVisible() && !m_canonical->isMinimized();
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

void TarvelMainWindowRegistry::deduplicate(QWidget* preferring)
{
    const QList<QWidget*> candidates = mainWindowCandidates();
    if (isMainWindowCandidate(preferring))
        m_canonical = preferring;
    if (!m_canonical && !candidates.isEmpty())
        m_canonical = candidates.front();
    for (QWidget* window : candidates) {
        if (window != m_canonical && window->isVisible())
            window->close();
    }
}

QWidget* TarvelMainWindowRegistry::present()
{
    if (!m_canonical)
        return nullptr;
    if (m_canonical->isMinimized())
        m_canonical->showNormal();
    else
        m_canonical->show();
    m_canonical->raise();
    m_canonical->activateWindow();
    return m_canonical.data();
}
