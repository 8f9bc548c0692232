#include "Vault/VaultSelfWriteRegistry.h"

#include "Vault/VaultPathContainment.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <sys/stat.h>

namespace cindral {

VaultSelfWriteRegistry& VaultSelfWriteRegistry::shared()
{
    static VaultSelfWriteRegistry registry;
    return registry;
}

VaultSelfWriteRegistry::VaultSelfWriteRegistry(Clock clock)
    : m_clock(std::move(clock))
{
}

QDateTime VaultSelfWriteRegistry::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTimeUtc();
}

QString VaultSelfWriteRegistry::key(const QString& path)
{
    return VaultPathContainment::canonical(path);
}

quint64 VaultSelfWriteRegistry::fnv1a(const QByteArray& bytes)
{
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : bytes) {
        hash ^= static_cast<unsigned char>(byte);
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::optional<VaultSelfWriteRegistry::Fingerprint> VaultSelfWriteRegistry::fingerprint(const QString& path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return AbsentFingerprint{};
    if (info.isDir())
        return std::nullopt;
    const qint64 size = info.size();
    // Only regular files are read: a pipe or device would block the event path.
    struct stat st;
    const bool regular = ::stat(QFile::encodeName(path).constData(), &st) == 0 && S_ISREG(st.st_mode);
    if (regular && size >= 0 && size <= contentFingerprintLimit) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            // Bounded: a file that grew since the size was taken is not read past the limit.
            const QByteArray bytes = file.read(contentFingerprintLimit + 1);
            if (file.error() == QFileDevice::NoError)
                return ContentFingerprint{bytes.size(), fnv1a(bytes)};
        }
    }
    const QDateTime modified = info.lastModified().toUTC();
    return MetadataFingerprint{size, modified.isValid() ? std::optional<QDateTime>(modified) : std::nullopt};
}

void VaultSelfWriteRegistry::record(const QString& path, const QDateTime& at)
{
    const QString k = key(path);
    std::optional<Fingerprint> print = fingerprint(path);
    QMutexLocker locker(&m_lock);
    m_writes.insert(k, Entry{at, std::move(print)});
}

void VaultSelfWriteRegistry::record(const QString& path)
{
    record(path, now());
}

void VaultSelfWriteRegistry::record(const QStringList& paths, const QDateTime& at)
{
    QStringList keys;
    keys.reserve(paths.size());
    for (const QString& path : paths)
        keys.append(key(path));
    QMutexLocker locker(&m_lock);
    for (const QString& k : std::as_const(keys))
        m_writes.insert(k, Entry{at, std::nullopt});
}

void VaultSelfWriteRegistry::record(const QStringList& paths)
{
    record(paths, now());
}

bool VaultSelfWriteRegistry::wasRecentlyWritten(const QString& path, const QDateTime& now)
{
    const QString k = key(path);
    const QDateTime cutoff = now.addMSecs(qint64(-suppressionWindow * 1000));
    Entry entry;
    {
        QMutexLocker locker(&m_lock);
        for (auto it = m_writes.begin(); it != m_writes.end();) {
            if (it.value().time < cutoff)
                it = m_writes.erase(it);
            else
                ++it;
        }
        const auto found = m_writes.constFind(k);
        if (found == m_writes.constEnd())
            return false;
        entry = found.value();
    }
    if (!entry.fingerprint)
        return true;
    const std::optional<Fingerprint> current = fingerprint(path);
    if (current && *current == *entry.fingerprint)
        return true;
    // Changed since the system wrote it: consume the entry, unless a newer
    // record replaced it while the lock was released.
    QMutexLocker locker(&m_lock);
    const auto found = m_writes.constFind(k);
    if (found != m_writes.constEnd() && found.value() == entry)
        m_writes.erase(found);
    return false;
}

bool VaultSelfWriteRegistry::wasRecentlyWritten(const QString& path)
{
    return wasRecentlyWritten(path, now());
}

} // namespace cindral
