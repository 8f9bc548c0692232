#include "Services/VaultChangeMonitor.h"

#include "Platform/SystemSleepNotifier.h"

#include "Platform/FileSystemEventStream.h"
#include "Services/CaptureImageAttachment.h"
#include "Services/VaultFileBrowserService.h"

#include "Vault/VaultSelfWriteRegistry.h"

#include <QDir>
#include <QLoggingCategory>
#include <QTimer>

#include <algorithm>

Q_LOGGING_CATEGORY(lcVaultChangeMonitor, "com.ostrevanco.tarvel.VaultChangeMonitor")

namespace {


} // namespace

VaultChangeMonitor::VaultChangeMonitor(QObject* parent, Clock clock)
    : QObject(parent)
    , m_clock(std::move(clock))
    , m_debounce(std::make_unique<QTimer>())
{
    m_debounce->setSingleShot(true);
    m_debounce->setInterval(static_cast<int>(debounce * 1000));
    connect(m_debounce.get(), &QTimer::timeout, this, &VaultChangeMonitor::flushPendingChanges);
}

VaultChangeMonitor::~VaultChangeMonitor()
{
    stop();
}

QDateTime VaultChangeMonitor::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

void VaultChangeMonitor::start(const QString& folderPath, Handler onChange)
{
    const QString path = QDir::cleanPath(folderPath);
    if (m_watchedPath && *m_watchedPath == path) {
        m_onChange = std::move(onChange);
        return;
    }
    stop();
    // The stream belongs to the monitor and dies with it, so no event can
    // reach a monitor that is gone.
    m_stream = std::make_unique<FileSystemEventStream>();
    connect(m_stream.get(), &FileSystemEventStream::eventsArrived, this,
            [this](const QList<FileSystemEventStream::Event>& events) {
                QList<ChangedPath> batch;
                batch.reserve(events.size());
                for (const auto& e : events)
                    batch.append({e.path, (e.flags & isDirectoryFlag) != 0, e.flags});
                handleEventBatch(batch);
            });
    if (!m_stream->start(path, latency)) {
        qCCritical(lcVaultChangeMonitor, "Could not start vault watcher for %s", qUtf8Printable(path));
        stop();
        return;
    }
    m_watchedPath = path;
    m_onChange = std::move(onChange);
    m_monitoringStartedAt = now();
    m_lastGapAt.reset();
    m_isRunning = true;
    installLifecycleObservers();
    qCInfo(lcVaultChangeMonitor, "Watching vault for external Markdown changes: %s", qUtf8Printable(path));
}

void VaultChangeMonitor::stop()
{
    m_debounce->stop();
    m_pendingChanges.clear();
    m_stream.reset();
    m_watchedPath.reset();
    m_onChange = nullptr;
    m_monitoringStartedAt.reset();
    m_lastGapAt.reset();
    m_isRunning = false;
    removeLifecycleObservers();
}

void VaultChangeMonitor::installLifecycleObservers()
{
    if (m_sleepNotifier)
        return;
    // Sleep and wake lose event history: both mark a coverage gap.
    m_sleepNotifier = std::make_unique<SystemSleepNotifier>();
    connect(m_sleepNotifier.get(), &SystemSleepNotifier::willSleep, this, [this] { recordCoverageGap(now()); });
    connect(m_sleepNotifier.get(), &SystemSleepNotifier::didWake, this, [this] { recordCoverageGap(now()); });
}

void VaultChangeMonitor::removeLifecycleObservers()
{
    m_sleepNotifier.reset();
}

bool VaultChangeMonitor::requiresFullRescan(const QList<ChangedPath>& changes)
{
    return std::any_of(changes.begin(), changes.end(),
                       [](const ChangedPath& c) { return (c.eventFlags & historyLossMask) != 0 || c.isDirectoryHint; });
}

void VaultChangeMonitor::handleEventBatch(const QList<ChangedPath>& batch)
{
    const bool lostHistory = std::any_of(batch.begin(), batch.end(),
                                         [](const ChangedPath& c) { return (c.eventFlags & historyLossMask) != 0; });
    if (lostHistory)
        recordCoverageGap(now());
    enqueue(batch);
}

void VaultChangeMonitor::recordCoverageGap(const QDateTime& at)
{
    if (!m_isRunning)
        return;
    m_lastGapAt = at;
    qCInfo(lcVaultChangeMonitor, "Vault event history became incomplete; monitoring coverage paused until a new full scan.");
}

bool VaultChangeMonitor::isRelevantChange(const ChangedPath& change) const
{
    // Folders are matched on the vault-relative path, so a vault that itself
    // lies under a folder named like one of them still gets its changes.
    QString relative = change.path;
    if (m_watchedPath) {
        const QString root = *m_watchedPath;
        if (change.path == root)
            relative = QString();
        else if (change.path.startsWith(root + QLatin1Char('/')))
            relative = change.path.mid(root.size() + 1);
    }
    const QString probe = QLatin1Char('/') + relative.toLower() + QLatin1Char('/');
    for (const char* excluded : {"/.obsidian/", "/.git/", "/.tarvel/", "/tarvel exports/"}) {
        if (probe.contains(QLatin1String(excluded)))
            return false;
    }
    if (change.isDirectoryHint && change.eventFlags != 0 && (change.eventFlags & directoryChangeMask) == 0)
        return false;
    if (cindral::VaultSelfWriteRegistry::shared().wasRecentlyWritten(change.path, now()))
        return false;
    const QString name = change.path.mid(change.path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 ? name.mid(dot + 1).toLower() : QString();
    if (change.isDirectoryHint || extension == QLatin1String("md") || extension == QLatin1String("markdown")
        || extension.isEmpty() || VaultFileBrowserService::documentKind(extension))
        return true;
    return CaptureImageAttachment::mediaExtensions().contains(extension);
}

void VaultChangeMonitor::enqueue(const QList<ChangedPath>& batch)
{
    QList<ChangedPath> kept;
    for (const ChangedPath& change : batch) {
        if (isRelevantChange(change))
            kept.append(change);
    }
    // History loss always reaches the owner, even from excluded folders.
    for (const ChangedPath& change : batch) {
        if ((change.eventFlags & historyLossMask) == 0)
            continue;
        const bool present = std::any_of(kept.begin(), kept.end(), [&](const ChangedPath& k) { return k.path == change.path; });
        if (!present)
            kept.append(change);
    }
    if (kept.isEmpty())
        return;
    for (const ChangedPath& change : kept) {
        auto found = m_pendingChanges.find(change.path);
        if (found == m_pendingChanges.end()) {
            m_pendingChanges.insert(change.path, change);
        } else {
            found->isDirectoryHint = found->isDirectoryHint || change.isDirectoryHint;
            found->eventFlags |= change.eventFlags;
        }
    }
    m_debounce->start();
}

void VaultChangeMonitor::flushPendingChanges()
{
    m_debounce->stop();
    QList<ChangedPath> changes = m_pendingChanges.values();
    m_pendingChanges.clear();
    if (changes.isEmpty())
        return;
    std::sort(changes.begin(), changes.end(), [](const ChangedPath& a, const ChangedPath& b) { return a.path < b.path; });
    qCDebug(lcVaultChangeMonitor, "External vault change detected; applying %lld changed path delta(s).",
            static_cast<long long>(changes.size()));
    if (m_onChange)
        m_onChange(changes);
}

std::optional<VaultChangeMonitor::DateInterval> VaultChangeMonitor::coveredInterval(const QDateTime& since,
                                                                                    const QDateTime& until) const
{
    if (!m_isRunning || !m_monitoringStartedAt)
        return std::nullopt;
    const QDateTime start = std::max(*m_monitoringStartedAt, since);
    if (!(until > start))
        return std::nullopt;
    if (m_lastGapAt && !(*m_lastGapAt < start))
        return std::nullopt;
    return DateInterval{start, until};
}
