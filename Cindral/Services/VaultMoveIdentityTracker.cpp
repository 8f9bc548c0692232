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

std::optional<QUuid> VaultMoveIdentityTracker::track(const QString& path)
{
    const std::optional<QString> identifier = fileResourceIdentifier(path);
    if (!identifier)
        return std::nullopt;
    const QUuid token = QUuid::createUuid();
    const Record record{canonicalPath(path), QDir::cleanPath(path), identifier};
    QMutexLocker locker(&m_lock);
    m_tracking.insert(token, record);
    return token;
}

std::optional<QString> VaultMoveIdentityTracker::currentURL(const std::optional<QUuid>& token) const
{
    if (!token)
        return std::nullopt;
    const std::optional<Record> found = record(*token);
    if (!found)
        return std::nullopt;
    return found->url;
}

bool VaultMoveIdentityTracker::matches(const std::optional<QString>& identifier, const QString& path,
                                       const std::optional<QUuid>& token) const
{
    if (!identifier || !token)
        return false;
    const QString canonical = canonicalPath(path);
    QMutexLocker locker(&m_lock);
    const auto found = m_tracking.constFind(*token);
    if (found == m_tracking.constEnd() || found->canonicalPath != canonical)
        return false;
    return found->fileResourceIdentifier == identifier;
}

void VaultMoveIdentityTracker::noteMove(const QString& from, const QString& to,
                                        const std::optional<QString>& previousIdentifier)
{
    const QString oldPath = canonicalPath(from);
    // The file is gone from its old place; only the folder still resolves.
    const QFileInfo old(QDir::cleanPath(from));
    QString folder = QFileInfo(old.absolutePath()).canonicalFilePath();
    if (folder.isEmpty())
        folder = QDir::cleanPath(old.absolutePath());
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    const QString alternatePath = (folder == QLatin1String("/") ? folder : folder + QLatin1Char('/')) + old.fileName();
    const QString newPath = canonicalPath(to);
    const std::optional<QString> newIdentifier = fileResourceIdentifier(to);
    if (!newIdentifier || !previousIdentifier)
        return;
    QMutexLocker locker(&m_lock);
    for (Record& record : m_tracking) {
        if ((record.canonicalPath == oldPath || record.canonicalPath == alternatePath)
            && record.fileResourceIdentifier == previousIdentifier)
            record = Record{newPath, QDir::cleanPath(to), newIdentifier};
    }
}
