#include "App/CaptureStoreURLRouterHost.h"

#include "App/AppDelegate.h"
#include "Models/CaptureStatus.h"
#include "Stores/CaptureStore.h"

CaptureStoreURLRouterHost::CaptureStoreURLRouterHost(CaptureStore& store, AppDelegate& delegate,
                                                     StoreURLOperations operations)
    : m_store(&store)
    , m_delegate(&delegate)
    , m_operations(std::move(operations))
{
}

void CaptureStoreURLRouterHost::unavailable()
{
    if (m_store)
        m_store->setStatus(CaptureStatus::failure(QStringLiteral("This tarvel:// action isn't available yet.")));
}

void CaptureStoreURLRouterHost::showMainWindow()
{
    if (m_delegate)
        m_delegate->showMainWindow();
}

void CaptureStoreURLRouterHost::activateApplication()
{
    if (m_delegate)
        m_delegate->showMainWindow();
}

bool CaptureStoreURLRouterHost::isSecurityLockEngaged() const
{
    return m_operations.isSecurityLockEngaged && m_operations.isSecurityLockEngaged();
}

void CaptureStoreURLRouterHost::setValidationStatus(const QString& message)
{
    if (m_store)
        m_store->setStatus(CaptureStatus::validation(message));
}

void CaptureStoreURLRouterHost::setMenuSearchQuery(const QString& query)
{
    if (m_operations.setMenuSearchQuery)
        m_operations.setMenuSearchQuery(query);
}

void CaptureStoreURLRouterHost::showSearchPanel()
{
    if (m_operations.showSearchPanel)
        m_operations.showSearchPanel();
    else
        unavailable();
}

std::optional<QString> CaptureStoreURLRouterHost::wikiLinkVaultFolder() const
{
    if (m_operations.shownNoteVaultFolder) {
        if (auto shown = m_operations.shownNoteVaultFolder())
            return shown;
    }
    return selectedVaultFolder();
}

void CaptureStoreURLRouterHost::openWikiLink(const QString& target)
{
    if (m_operations.openWikiLink)
        m_operations.openWikiLink(target);
    else
        unavailable();
}

std::optional<QString> CaptureStoreURLRouterHost::selectedVaultFolder() const
{
    if (!m_store)
        return std::nullopt;
    const auto vault = m_store->selectedVault();
    if (!vault)
        return std::nullopt;
    return vault->url;
}

void CaptureStoreURLRouterHost::openManuscript(const std::optional<QString>& noteFile)
{
    if (m_operations.openManuscript)
        m_operations.openManuscript(noteFile);
    else
        unavailable();
}

void CaptureStoreURLRouterHost::createCanvas()
{
    if (m_operations.createCanvas)
        m_operations.createCanvas();
    else
        unavailable();
}

void CaptureStoreURLRouterHost::openCanvas(const QString& canvasFile)
{
    if (m_operations.openCanvas)
        m_operations.openCanvas(canvasFile);
    else
        unavailable();
}

void CaptureStoreURLRouterHost::createNoteFromLink(const QString& title, const QString& content)
{
    if (m_operations.createNoteFromLink)
        m_operations.createNoteFromLink(title, content);
    else
        unavailable();
}

void CaptureStoreURLRouterHost::setAnalyzedStatus(const QString& message)
{
    if (m_store)
        m_store->setStatus(CaptureStatus::analyzed(message));
}

TaskEditOutcome CaptureStoreURLRouterHost::completeTask(const QString& noteFile, const QString& expectedText,
                                                        qint64 nearLine)
{
    if (m_operations.completeTask)
        return m_operations.completeTask(noteFile, expectedText, nearLine);
    unavailable();
    return TaskEditOutcome::failed;
}
