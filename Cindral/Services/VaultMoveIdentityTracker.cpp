#include "Services/VaultMoveIdentityTracker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

VaultMoveIdentityTracker& VaultMoveIdentityTracker::shared()
{
    static VaultMoveIdentityTracker tracker;
    return tracker;
}

std::optional<QString> VaultMoveIdentityTracker::fileResourceIdentifier(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    return QStringLiteral("%1:%2").arg(static_cast<quint64>(st.st_dev)).arg(static_cast<quint64>(st.st_ino));
}

QString VaultMoveIdentityTracker::canonicalPath(const QString& path)
{
    const QFileInfo info(path);
    const QString resolved = info.canonicalFilePath();
    if (!resolved.isEmpty())
        return resolved;
    // Gone: resolve the folder and keep the name.
    const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
    return (folder.isEmpty() ? QDir::cleanPath(info.absolutePath()) : folder) + QLatin1Char('/') + info.fileName();
}

void VaultMoveIdentityTracker::track(const QUuid& id, const QString& path)
{
    const Record record{canonicalPath(path), QDir::cleanPath(path), fileResourceIdentifier(path)};
    QMutexLocker locker(&m_lock);
    m_tracking.insert(id, record);
}

void VaultMoveIdentityTracker::untrack(const QUuid& id)
{
    QMutexLocker locker(&m_lock);
    m_tracking.remove(id);
}

std::optional<VaultMoveIdentityTracker::Record> VaultMoveIdentityTracker::record(const QUuid& id) const
{
    QMutexLocker locker(&m_lock);
    const auto found = m_tracking.constFind(id);
    if (found == m_tracking.constEnd())
        return std::nullopt;
    return *found;
}

void VaultMoveIdentityTracker::refreshAfterMove(const QString& from, const QString& to,
                                                const std::optional<QString>& previousIdentifier)
{
    const auto destinationIdentifier = fileResourceIdentifier(to);
    if (!previousIdentifier || !destinationIdentifier)
        return;
    const QString source = canonicalPath(from);
    const QString destination = canonicalPath(to);
    QMutexLocker locker(&m_lock);
    for (Record& record : m_tracking) {
        if (record.canonicalPath == source && record.fileResourceIdentifier == previousIdentifier)
            record = Record{destination, QDir::cleanPath(to), destinationIdentifier};
    }
}

void VaultMoveIdentityTracker::refreshAfterReplace(const QString& path, const std::optional<QString>& previousIdentifier)
{
    const auto identifier = fileResourceIdentifier(path);
    if (!previousIdentifier || !identifier)
        return;
    const QString canonical = canonicalPath(path);
    QMutexLocker locker(&m_lock);
    for (Record& record : m_tracking) {
        if (record.canonicalPath == canonical && record.fileResourceIdentifier == previousIdentifier) {
            record.fileResourceIdentifier = identifier;
            record.url = QDir::cleanPath(path);
        }
    }
}
