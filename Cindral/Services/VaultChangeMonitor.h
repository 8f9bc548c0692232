#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class FileSystemEventStream;
class QTimer;
class SystemSleepNotifier;

// Watches the active vault's folder for changes other programs make and
// hands its owner one sorted list of changed paths 0.55 s after the last
// relevant event. Keeps a record of coverage: since when it has watched and
// when its event history last became incomplete. Main thread only.
class VaultChangeMonitor : public QObject {
    Q_OBJECT
public:
    struct ChangedPath {
        QString path;
        bool isDirectoryHint = false;
        quint32 eventFlags = 0;
        bool operator==(const ChangedPath&) const = default;
    };
    struct DateInterval {
        QDateTime start;
        QDateTime end;
        bool operator==(const DateInterval&) const = default;
    };
    using Handler = std::function<void(const QList<ChangedPath>&)>;
    using Clock = std::function<QDateTime()>;

    static constexpr quint32 historyLossMask = 0x27;
    static constexpr quint32 directoryChangeMask = 0x1B00;
    static constexpr quint32 isDirectoryFlag = 0x20000;
    static constexpr double latency = 0.4;
    static constexpr double debounce = 0.55;

    explicit VaultChangeMonitor(QObject* parent = nullptr, Clock clock = {});
    ~VaultChangeMonitor() override;

    // Starts watching (or, for the folder already watched, only swaps the
    // handler). A failure is logged and leaves the monitor idle.
    void start(const QString& folderPath, Handler onChange);
    void stop();
    bool isRunning() const { return m_isRunning; }
    std::optional<QString> watchedPath() const { return m_watchedPath; }
    std::optional<DateInterval> coveredInterval(const QDateTime& since, const QDateTime& until) const;
    static bool requiresFullRescan(const QList<ChangedPath>& changes);

    // The steps of one batch, public so that they can be driven directly.
    void handleEventBatch(const QList<ChangedPath>& batch);
    void recordCoverageGap(const QDateTime& at);
    void flushPendingChanges();
    bool isRelevantChange(const ChangedPath& change) const;
    int pendingChangeCount() const { return static_cast<int>(m_pendingChanges.size()); }

private:
    void installLifecycleObservers();
    void removeLifecycleObservers();
    void enqueue(const QList<ChangedPath>& batch);
    QDateTime now() const;

    Clock m_clock;
    std::unique_ptr<FileSystemEventStream> m_stream;
    std::unique_ptr<QTimer> m_debounce;
    std::optional<QString> m_watchedPath;
    Handler m_onChange;
    QHash<QString, ChangedPath> m_pendingChanges;
    std::optional<QDateTime> m_monitoringStartedAt;
    std::optional<QDateTime> m_lastGapAt;
    bool m_isRunning = false;
    std::unique_ptr<SystemSleepNotifier> m_sleepNotifier;
};
