// The prose report of the selected vault: one computation at a time off the
// main thread, kept for the vault it was made for.
#include "Stores/CaptureStore.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThreadPool>

void CaptureStore::setVaultProseReportBuilder(VaultProseReportBuilder builder)
{
    m_vaultProseReportBuilder = std::move(builder);
}

void CaptureStore::invalidateVaultProseReport()
{
    if (m_vaultProseReportTask)
        m_vaultProseReportTask->cancelled->store(true);
    m_vaultProseReportTask.reset();
    m_vaultProseReportToken = QUuid::createUuid();
    m_vaultProseReportVaultID.reset();
    updateExports([](ExportsState& exports) { exports.vaultProseReport.reset(); });
}

void CaptureStore::computeVaultProseReport()
{
    const std::optional<QString>& folder = m_vaults.folderURL;
    const std::optional<QString>& vaultID = m_vaults.selectedVaultID;
    if (!folder || !vaultID || !m_vaultProseReportBuilder)
        return;
    if (m_vaultProseReportVaultID == vaultID) {
        // Kept, or on its way.
        if (m_exports.vaultProseReport || m_vaultProseReportTask)
            return;
    } else {
        invalidateVaultProseReport();
    }

    ++m_vaultProseReportComputeCount;
    m_vaultProseReportVaultID = vaultID;
    const QUuid token = m_vaultProseReportToken;
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_vaultProseReportTask = VaultProseReportTask{cancelled};

    QPointer<CaptureStore> weakStore(this);
    auto* task = QRunnable::create([weakStore, builder = m_vaultProseReportBuilder, folder = *folder,
                                    vaultID = *vaultID, token, cancelled] {
        std::optional<cindral::VaultProseReport> report = builder(folder, [cancelled] { return cancelled->load(); });
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weakStore, vaultID, token, cancelled, report = std::move(report)] {
                if (!weakStore || cancelled->load())
                    return;
                CaptureStore& store = *weakStore;
                if (store.m_vaultProseReportToken != token || store.m_vaultProseReportVaultID != vaultID)
                    return;
                store.m_vaultProseReportTask.reset();
                store.updateExports([&report](ExportsState& exports) { exports.vaultProseReport = report; });
            },
            Qt::QueuedConnection);
    });
    QThreadPool::globalInstance()->start(task);
}
