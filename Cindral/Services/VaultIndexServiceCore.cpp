#include "Services/VaultIndexServiceCore.h"

#include "Services/VaultIndexDatabaseFiles.h"

#include <QDir>
#include <QFile>
#include <QMutexLocker>
#include <QSettings>

namespace {

const QString useIndexKey = QStringLiteral("tarvel.search.useIndex");

QString lastPathComponent(const QString& path)
{
    const QString clean = QDir::cleanPath(path);
    return clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

std::shared_ptr<VaultIndexServiceCore> VaultIndexServiceCore::shared()
{
    static const std::shared_ptr<VaultIndexServiceCore> instance =
        create(std::make_shared<MainActorIndexBuildProgressSink>(), 0.5);
    return instance;
}

std::shared_ptr<VaultIndexServiceCore> VaultIndexServiceCore::create(std::shared_ptr<IndexBuildProgressSink> progressSink,
                                                                     double progressMinimumInterval)
{
    return std::shared_ptr<VaultIndexServiceCore>(
        new VaultIndexServiceCore(std::move(progressSink), progressMinimumInterval));
}

VaultIndexServiceCore::VaultIndexServiceCore(std::shared_ptr<IndexBuildProgressSink> progressSink,
                                             double progressMinimumInterval)
    : m_progressSink(std::move(progressSink))
    , m_progressMinimumInterval(progressMinimumInterval)
    , m_performer(&VaultIndexServiceCore::perform)
    , m_openStore(&cindral::VaultIndexStore::open)
    , m_useIndexSetting([] { return QSettings().value(useIndexKey); })
    , m_databasePath(&VaultIndexDatabaseFiles::databaseURL)
{
    m_pool.setMaxThreadCount(4);
}

VaultIndexServiceCore::~VaultIndexServiceCore()
{
    m_pool.waitForDone();
}

bool VaultIndexServiceCore::isIndexEnabled() const
{
    const QVariant value = m_useIndexSetting ? m_useIndexSetting() : QVariant();
    if (value.typeId() == QMetaType::Bool)
        return value.toBool();
    // Settings files keep booleans as the words Qt wrote for them.
    if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        if (text == QLatin1String("true"))
            return true;
        if (text == QLatin1String("false"))
            return false;
    }
    return true;
}

std::shared_ptr<cindral::VaultIndexStore> VaultIndexServiceCore::readyStore(const TarvelVault& vault) const
{
    if (!isIndexEnabled())
        return nullptr;
    std::shared_ptr<cindral::VaultIndexStore> found;
    {
        QMutexLocker locker(&m_lock);
        found = m_stores.value(vault.id);
    }
    return found && found->isReady() ? found : nullptr;
}

void VaultIndexServiceCore::schedule(const TarvelVault& vault, WorkKind work)
{
    const std::weak_ptr<VaultIndexServiceCore> weak = weak_from_this();
    m_pool.start([weak, vault, work = std::move(work)]() mutable {
        if (const std::shared_ptr<VaultIndexServiceCore> service = weak.lock())
            service->run(vault, std::move(work));
    });
}

void VaultIndexServiceCore::scheduleDeltaUpdate(const TarvelVault& vault, const QStringList& changedPaths)
{
    if (changedPaths.isEmpty() || !isIndexEnabled())
        return;
    schedule(vault, WorkKind::delta(changedPaths));
}

void VaultIndexServiceCore::scheduleFullReconcile(const TarvelVault& vault)
{
    if (!isIndexEnabled())
        return;
    schedule(vault, WorkKind::fullReconcile());
}

VaultIndexServiceCore::BeginResult VaultIndexServiceCore::beginWork(const QString& vaultID, const WorkKind& work)
{
    QMutexLocker locker(&m_lock);
    if (!m_runningVaultIDs.contains(vaultID)) {
        m_runningVaultIDs.insert(vaultID);
        return BeginResult::begun;
    }
    auto parked = m_pendingWork.find(vaultID);
    if (parked == m_pendingWork.end()) {
        m_pendingWork.insert(vaultID, work);
    } else if (parked->kind == WorkKind::Kind::delta && work.kind == WorkKind::Kind::delta) {
        parked->changedPaths.append(work.changedPaths);
    } else {
        // A full reconcile absorbs every delta.
        *parked = WorkKind::fullReconcile();
    }
    return BeginResult::parked;
}

void VaultIndexServiceCore::run(const TarvelVault& vault, WorkKind work)
{
    while (true) {
        if (m_stopping.load())
            return;
        if (beginWork(vault.id, work) == BeginResult::parked)
            return;
        m_performer(*this, vault, work);
        std::optional<WorkKind> next;
        {
            QMutexLocker locker(&m_lock);
            m_runningVaultIDs.remove(vault.id);
            const auto parked = m_pendingWork.find(vault.id);
            if (parked != m_pendingWork.end()) {
                next = std::move(*parked);
                m_pendingWork.erase(parked);
            }
        }
        if (!next)
            return;
        work = std::move(*next);
    }
}

std::optional<VaultIndexServiceCore::WorkKind> VaultIndexServiceCore::parkedWork(const QString& vaultID) const
{
    QMutexLocker locker(&m_lock);
    const auto parked = m_pendingWork.constFind(vaultID);
    if (parked == m_pendingWork.cend())
        return std::nullopt;
    return *parked;
}

bool VaultIndexServiceCore::isRunning(const QString& vaultID) const
{
    QMutexLocker locker(&m_lock);
    return m_runningVaultIDs.contains(vaultID);
}

std::shared_ptr<cindral::VaultIndexStore> VaultIndexServiceCore::store(const TarvelVault& vault)
{
    {
        QMutexLocker locker(&m_lock);
        if (const auto found = m_stores.value(vault.id))
            return found;
    }
    const QString databasePath = m_databasePath(vault.id);
    const QString root = VaultIndexReconciler::rootPath(vault);
    auto opened = m_openStore(databasePath, root);
    if (!opened) {
        // A damaged database is only a cache: start it afresh once.
        for (const QString& suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")})
            QFile::remove(databasePath + suffix);
        opened = m_openStore(databasePath, root);
    }
    if (!opened) {
        qCCritical(vaultIndexLog).noquote()
            << QStringLiteral("Vault index unavailable for %1; falling back to legacy scans.").arg(lastPathComponent(vault.url));
        return nullptr;
    }
    std::shared_ptr<cindral::VaultIndexStore> created(std::move(*opened));
    QMutexLocker locker(&m_lock);
    if (const auto raced = m_stores.value(vault.id))
        return raced;
    m_stores.insert(vault.id, created);
    return created;
}

void VaultIndexServiceCore::perform(VaultIndexServiceCore& service, const TarvelVault& vault, const WorkKind& work)
{
    const std::shared_ptr<cindral::VaultIndexStore> store = service.store(vault);
    if (!store)
        return;
    if (work.kind == WorkKind::Kind::delta)
        VaultIndexReconciler::applyPathDelta(*store, vault, work.changedPaths);
    else
        VaultIndexReconciler::reconcileFullVault(*store, vault,
                                                 {service.m_progressSink, service.m_progressMinimumInterval, {},
                                                  [&service] { return service.m_stopping.load(); }});
}

void VaultIndexServiceCore::pruneUnusedDatabases(const QStringList& keepingVaultIDs)
{
    if (VaultIndexDatabaseFiles::isRunningUnderTestHarness())
        return;
    QStringList keep = keepingVaultIDs;
    {
        QMutexLocker locker(&m_lock);
        keep.append(m_stores.keys());
    }
    const int deleted = VaultIndexDatabaseFiles::pruneDatabases(VaultIndexDatabaseFiles::indexDirectory(), keep,
                                                                QDateTime::currentDateTimeUtc());
    if (deleted > 0)
        qCInfo(vaultIndexLog).noquote() << QStringLiteral("Pruned %1 unused vault index database(s).").arg(deleted);
}

void VaultIndexServiceCore::waitForIdle()
{
    m_pool.waitForDone();
}

void VaultIndexServiceCore::stopAndWait()
{
    m_stopping.store(true);
    {
        QMutexLocker locker(&m_lock);
        m_pendingWork.clear();
    }
    m_pool.waitForDone();
    m_stopping.store(false);
}
