#pragma once

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

namespace cindral {

// The process-wide record of the system's own recent vault writes, so that
// file watching can drop the echoes of those writes. A recorded write counts
// for `suppressionWindow` seconds, and only while the file still matches the
// fingerprint taken right after the write; the first mismatch consumes it.
//
// Keys are the symlink-resolved paths with their letter case kept: on a
// case-sensitive file system "A.md" and "a.md" are different files.
class VaultSelfWriteRegistry {
public:
    using Clock = std::function<QDateTime()>;

    struct ContentFingerprint {
        qint64 byteCount = 0;
        quint64 hash = 0; // 64-bit FNV-1a of the bytes
        bool operator==(const ContentFingerprint&) const = default;
    };
    struct MetadataFingerprint {
        qint64 byteCount = -1; // -1 when no size was available
        std::optional<QDateTime> modifiedAt;
        bool operator==(const MetadataFingerprint&) const = default;
    };
    struct AbsentFingerprint {
        bool operator==(const AbsentFingerprint&) const = default;
    };
    using Fingerprint = std::variant<ContentFingerprint, MetadataFingerprint, AbsentFingerprint>;

    static constexpr double suppressionWindow = 3.0;
    // Files up to this size are fingerprinted by their bytes.
    static constexpr qint64 contentFingerprintLimit = 1048576;

    static VaultSelfWriteRegistry& shared();

    // The clock gives the current time for the overloads without a time.
    explicit VaultSelfWriteRegistry(Clock clock = {});
    VaultSelfWriteRegistry(const VaultSelfWriteRegistry&) = delete;
    VaultSelfWriteRegistry& operator=(const VaultSelfWriteRegistry&) = delete;

    // Records one written path with a fingerprint of its current state.
    void record(const QString& path, const QDateTime& at);
    void record(const QString& path);
    // Records several paths without fingerprints: they count by time alone.
    void record(const QStringList& paths, const QDateTime& at);
    void record(const QStringList& paths);

    // True when the current state of `path` is the system's own recent write.
    bool wasRecentlyWritten(const QString& path, const QDateTime& now);
    bool wasRecentlyWritten(const QString& path);

    // Nothing for a directory.
    static std::optional<Fingerprint> fingerprint(const QString& path);
    static quint64 fnv1a(const QByteArray& bytes);
    static QString key(const QString& path);

private:
    struct Entry {
        QDateTime time;
        std::optional<Fingerprint> fingerprint;
        bool operator==(const Entry&) const = default;
    };

    QDateTime now() const;

    Clock m_clock;
    QMutex m_lock;
    QHash<QString, Entry> m_writes;
};

} // namespace cindral
