#include "Platform/FileSystemEventStream.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>

#include <cerrno>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

constexpr uint32_t folderMask = IN_CREATE | IN_DELETE | IN_MODIFY | IN_CLOSE_WRITE | IN_MOVED_FROM | IN_MOVED_TO
    | IN_ATTRIB | IN_DELETE_SELF | IN_MOVE_SELF | IN_ONLYDIR | IN_DONT_FOLLOW | IN_EXCL_UNLINK;

// Folders below the root that are never watched: they churn and hold nothing
// the vault shows.
bool isUnwatchedFolderName(const QString& name)
{
    return name == QLatin1String(".git") || name == QLatin1String("node_modules");
}

} // namespace

FileSystemEventStream::FileSystemEventStream(QObject* parent)
    : QObject(parent)
    , m_flushTimer(std::make_unique<QTimer>())
{
    m_flushTimer->setSingleShot(true);
    connect(m_flushTimer.get(), &QTimer::timeout, this, &FileSystemEventStream::flush);
}

FileSystemEventStream::~FileSystemEventStream()
{
    stop();
}

bool FileSystemEventStream::start(const QString& root, double latencySeconds)
{
    stop();
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0)
        return false;
    m_root = QDir::cleanPath(root);
    m_latencyMs = static_cast<int>(latencySeconds * 1000.0);
    m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &FileSystemEventStream::readEvents);
    addWatchTree(m_root, false);
    if (!m_watchByPath.contains(m_root)) {
        stop();
        return false;
    }
    return true;
}

void FileSystemEventStream::stop()
{
    m_flushTimer->stop();
    m_notifier.reset();
    if (m_fd >= 0) {
        ::close(m_fd); // closing the descriptor drops every watch with it
        m_fd = -1;
    }
    m_pathByWatch.clear();
    m_watchByPath.clear();
    m_pending.clear();
}

void FileSystemEventStream::addWatch(const QString& folder)
{
    if (m_watchByPath.contains(folder))
        return;
    const int wd = inotify_add_watch(m_fd, QFile::encodeName(folder).constData(), folderMask);
    if (wd < 0) {
        // Out of watches (or the folder vanished): the owner has to rescan.
        if (errno == ENOSPC || errno == ENOMEM)
            queue(folder, MustScanSubDirs | UserDropped | ItemIsDir);
        return;
    }
    // A folder moved away and back can come back under an old descriptor.
    const QString previous = m_pathByWatch.value(wd);
    if (!previous.isEmpty())
        m_watchByPath.remove(previous);
    m_pathByWatch.insert(wd, folder);
    m_watchByPath.insert(folder, wd);
}

void FileSystemEventStream::addWatchTree(const QString& folder, bool reportContents)
{
    addWatch(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo info = it.fileInfo();
        const bool isFolder = info.isDir() && !info.isSymLink();
        if (reportContents)
            queue(path, ItemCreated | (isFolder ? ItemIsDir : ItemIsFile));
        if (isFolder && !isUnwatchedFolderName(info.fileName()))
            addWatchTree(path, reportContents);
    }
}

void FileSystemEventStream::removeWatchesUnder(const QString& folder)
{
    const QString prefix = folder + QLatin1Char('/');
    const QStringList paths = m_watchByPath.keys();
    for (const QString& path : paths) {
        if (path != folder && !path.startsWith(prefix))
            continue;
        const int wd = m_watchByPath.take(path);
        m_pathByWatch.remove(wd);
        inotify_rm_watch(m_fd, wd);
    }
}

void FileSystemEventStream::queue(const QString& path, quint32 flags)
{
    m_pending.append({path, flags});
    if (m_flushTimer->isActive())
        return;
    // The first event after a quiet spell goes out at once; later ones wait
    // for the rest of the latency window.
    const qint64 sinceLast = QDateTime::currentMSecsSinceEpoch() - m_lastFlushMs;
    m_flushTimer->start(sinceLast >= m_latencyMs ? 0 : static_cast<int>(m_latencyMs - sinceLast));
}

void FileSystemEventStream::readEvents()
{
    alignas(struct inotify_event) char buffer[64 * 1024];
    while (m_fd >= 0) {
        const ssize_t length = ::read(m_fd, buffer, sizeof buffer);
        if (length <= 0)
            break;
        for (char* cursor = buffer; cursor < buffer + length;) {
            const auto* event = reinterpret_cast<const struct inotify_event*>(cursor);
            cursor += sizeof(struct inotify_event) + event->len;
            if (event->mask & IN_Q_OVERFLOW) {
                queue(m_root, MustScanSubDirs | KernelDropped | ItemIsDir);
                continue;
            }
            const QString folder = m_pathByWatch.value(event->wd);
            if (folder.isEmpty())
                continue;
            if (event->mask & IN_IGNORED) {
                m_watchByPath.remove(folder);
                m_pathByWatch.remove(event->wd);
                continue;
            }
            const QString name = event->len > 0 ? QFile::decodeName(event->name) : QString();
            const QString path = name.isEmpty() ? folder : folder + QLatin1Char('/') + name;
            const bool isFolder = event->mask & IN_ISDIR;
            quint32 flags = isFolder ? ItemIsDir : ItemIsFile;
            if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
                if (folder == m_root)
                    queue(m_root, RootChanged | MustScanSubDirs | ItemIsDir);
                continue; // other folders are reported by their parent
            }
            if (event->mask & IN_CREATE)
                flags |= ItemCreated;
            if (event->mask & IN_DELETE)
                flags |= ItemRemoved;
            if (event->mask & (IN_MODIFY | IN_CLOSE_WRITE))
                flags |= ItemModified;
            if (event->mask & (IN_MOVED_FROM | IN_MOVED_TO))
                flags |= ItemRenamed;
            if (event->mask & IN_ATTRIB)
                flags |= ItemInodeMetaMod;
            queue(path, flags);
            if (isFolder && (event->mask & (IN_MOVED_FROM | IN_DELETE)))
                removeWatchesUnder(path);
            if (isFolder && (event->mask & (IN_CREATE | IN_MOVED_TO)) && !isUnwatchedFolderName(name))
                addWatchTree(path, true);
        }
    }
}

void FileSystemEventStream::flush()
{
    m_lastFlushMs = QDateTime::currentMSecsSinceEpoch();
    if (m_pending.isEmpty())
        return;
    const QList<Event> batch = std::exchange(m_pending, {});
    emit eventsArrived(batch);
}
