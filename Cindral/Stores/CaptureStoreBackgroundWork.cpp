// Handles of the store's long-running work, the objects of documents,
// manuscripts and research, and diagnostics held in memory.
#include "Stores/CaptureStore.h"

#include "Services/ReadingHistoryStore.h"
#include "Services/ResearchBibTeXWatcher.h"
#include "Services/ResearchNavigationState.h"
#include "Services/TarvelMainThreadHangWatchdog.h"

#include "Research/ManuscriptChapterStatsCache.h"

#include <QDir>
#include <QStandardPaths>

Q_LOGGING_CATEGORY(lcVaultDelta, "com.ostrevanco.tarvel.VaultDelta")

namespace {

// The standard preparation of a chapter move. Rewriting the held texts for
// the new place is not available here yet, so a move is refused rather than
// made with links that would point nowhere.
std::expected<cindral::FileMovePreparation::Prepared, cindral::FileMovePreparation::Failure>
prepareChapterMove(const cindral::FileMovePreparation::Request&, const std::function<bool()>& isCancelled)
{
    if (isCancelled && isCancelled())
        return std::unexpected(cindral::FileMovePreparation::Failure::cancelled);
    return std::unexpected(cindral::FileMovePreparation::Failure::unavailable);
}

} // namespace

void CaptureStore::createDocumentServices()
{
    m_researchNavigation = std::make_unique<ResearchNavigationState>();
    m_manuscriptChapterStats = std::make_shared<cindral::ManuscriptChapterStatsCache>();
    m_manuscriptMovePreparer = prepareChapterMove;
}

void CaptureStore::updateBackgroundTasks(const std::function<void(BackgroundTasksState&)>& change)
{
    modify(m_backgroundTasks, change, &CaptureStore::backgroundTasksChanged);
}

void CaptureStore::updateDiagnostics(const std::function<void(DiagnosticsState&)>& change)
{
    modify(m_diagnostics, change, &CaptureStore::diagnosticsChanged);
}

void CaptureStore::setManuscriptChapterStats(std::shared_ptr<cindral::ManuscriptChapterStatsCache> cache)
{
    Q_ASSERT(cache);
    if (!cache || cache == m_manuscriptChapterStats)
        return;
    m_manuscriptChapterStats = std::move(cache);
    emit documentsChanged();
}

void CaptureStore::setManuscriptMovePreparer(ManuscriptMovePreparer preparer)
{
    m_manuscriptMovePreparer = std::move(preparer);
    emit documentsChanged();
}

void CaptureStore::setResearchBibTeXWatcher(std::shared_ptr<ResearchBibTeXWatcher> watcher)
{
    if (watcher == m_researchBibTeXWatcher)
        return;
    m_researchBibTeXWatcher = std::move(watcher);
    emit documentsChanged();
}

ReadingHistoryStore& CaptureStore::readingHistory()
{
    if (!m_readingHistory) {
        const std::optional<QString> testState =
            m_launchConfiguration.isUITesting ? m_launchConfiguration.uiTestStateDirectory() : std::nullopt;
        const QString base = testState && !testState->isEmpty()
            ? *testState
            : QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        m_readingHistory = std::make_unique<ReadingHistoryStore>(
            *m_defaults, QDir(base).filePath(QStringLiteral("ReadingRoom/Annotations")), this);
    }
    return *m_readingHistory;
}

void CaptureStore::setMainThreadHangWatchdog(std::unique_ptr<TarvelMainThreadHangWatchdog> watchdog)
{
    m_mainThreadHangWatchdog = std::move(watchdog);
}

const QLoggingCategory& CaptureStore::vaultDeltaLogger()
{
    return lcVaultDelta();
}
