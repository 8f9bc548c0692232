#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <memory>

class QSocketNotifier;
class QTimer;

// A recursive watch of one folder on Linux inotify that reports batches of
// changed paths with flag words shaped like the ones the rest of the change
// handling reads: created, removed, renamed, modified, metadata changed,
// "is a directory", and the history-loss flags for an overflowed queue
// (events were dropped) and for the watched root going away. Folders
// created under the root are watched as they appear; their existing
// contents are reported once, since they may have been written before the
// watch was in place. Lives on the thread that created it.
class FileSystemEventStream : public QObject {
    Q_OBJECT
public:
    enum Flag : quint32 {
        MustScanSubDirs = 0x01,
        UserDropped = 0x02,
        KernelDropped = 0x04,
        RootChanged = 0x20,
        ItemCreated = 0x100,
        ItemRemoved = 0x200,
        ItemInodeMetaMod = 0x400,
        ItemRenamed = 0x800,
        ItemModified = 0x1000,
        ItemIsFile = 0x10000,
        ItemIsDir = 0x20000,
    };

    struct Event {
        QString path;
        quint32 flags = 0;
        bool operator==(const Event&) const = default;
    };

    explicit FileSystemEventStream(QObject* parent = nullptr);
    ~FileSystemEventStream() override;

    // Starts watching `root` recursively; batches arrive at most `latencySeconds`
    // after their first event. False when the watch could not be created.
    bool start(const QString& root, double latencySeconds);
    void stop();
    bool isRunning() const { return m_fd >= 0; }
    int watchCount() const { return static_cast<int>(m_pathByWatch.size()); }

signals:
    void eventsArrived(const QList<FileSystemEventStream::Event>& events);

private:
    void readEvents();
    void flush();
    void addWatchTree(const QString& folder, bool reportContents);
    void addWatch(const QString& folder);
    void removeWatchesUnder(const QString& folder);
    void queue(const QString& path, quint32 flags);

    int m_fd = -1;
    QString m_root;
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::unique_ptr<QTimer> m_flushTimer;
    QHash<int, QString> m_pathByWatch;
    QHash<QString, int> m_watchByPath;
    QList<Event> m_pending;
    qint64 m_lastFlushMs = 0;
    int m_latencyMs = 400;
};
