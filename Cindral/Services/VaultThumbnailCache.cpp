#include "Services/VaultThumbnailCache.h"

#include "Security/Sha256.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSet>

namespace VaultThumbnailCache {

QString vaultRelativePath(const QString& file, const QString& vault)
{
    const QString filePath = QDir::cleanPath(file);
    QString vaultPath = QDir::cleanPath(vault);
    if (!vaultPath.endsWith(QLatin1Char('/')))
        vaultPath += QLatin1Char('/');
    return filePath.startsWith(vaultPath) ? filePath.mid(vaultPath.size()) : filePath;
}

QString thumbnailCacheFileName(const QString& vaultURL, const QString& ownerPath, const QString& imageURL,
                               std::int64_t fileSize, std::int64_t modifiedSeconds, std::int64_t pixelSize)
{
    const QString key = QStringList{ownerPath, vaultRelativePath(imageURL, vaultURL), QString::number(fileSize),
                                    QString::number(modifiedSeconds), QString::number(pixelSize)}
                            .join(QLatin1Char('|'));
    const QByteArray digest = cindral::Sha256::hash(key.toUtf8()).left(16);
    return QStringLiteral("v2-") + QString::fromLatin1(digest.toHex()) + QStringLiteral(".png");
}

bool isLegacyThumbnailFileName(const QString& name)
{
    if (!name.endsWith(QLatin1String(".png")) || name.size() == 4)
        return false;
    for (qsizetype i = 0; i < name.size() - 4; ++i) {
        if (name.at(i) < QLatin1Char('0') || name.at(i) > QLatin1Char('9'))
            return false;
    }
    return true;
}

int purgeLegacyThumbnails(const QString& folder)
{
    static QMutex lock;
    static QSet<QString> purged;
    const QString key = QDir::cleanPath(folder);
    {
        QMutexLocker locker(&lock);
        if (purged.contains(key))
            return 0;
        purged.insert(key);
    }
    const QDir dir(key);
    if (!dir.exists())
        return 0;
    int removed = 0;
    const QStringList names = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (isLegacyThumbnailFileName(name) && QFile::remove(dir.filePath(name)))
            ++removed;
    }
    return removed;
}

} // namespace VaultThumbnailCache
