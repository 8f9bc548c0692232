#include "Services/VaultBookmark.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <sys/stat.h>

namespace VaultBookmark {

namespace {

const QString pathKey = QStringLiteral("path");
const QString deviceKey = QStringLiteral("device");
const QString inodeKey = QStringLiteral("inode");

struct Identity {
    quint64 device = 0;
    quint64 inode = 0;
};

std::optional<Identity> directoryIdentity(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return Identity{static_cast<quint64>(info.st_dev), static_cast<quint64>(info.st_ino)};
}

} // namespace

std::optional<QByteArray> make(const QString& folderPath)
{
    const QString canonical = QFileInfo(folderPath).canonicalFilePath();
    if (canonical.isEmpty())
        return std::nullopt;
    const std::optional<Identity> identity = directoryIdentity(canonical);
    if (!identity)
        return std::nullopt;
    const QJsonObject object{{pathKey, canonical},
                             {deviceKey, QString::number(identity->device)},
                             {inodeKey, QString::number(identity->inode)}};
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

std::optional<Resolved> resolve(const QByteArray& data)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(data, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    const QString path = object.value(pathKey).toString();
    if (path.isEmpty() || !QFileInfo(path).isAbsolute())
        return std::nullopt;
    bool deviceOk = false;
    bool inodeOk = false;
    const quint64 device = object.value(deviceKey).toString().toULongLong(&deviceOk);
    const quint64 inode = object.value(inodeKey).toString().toULongLong(&inodeOk);
    const std::optional<Identity> identity = directoryIdentity(path);
    if (!deviceOk || !inodeOk || !identity || identity->device != device || identity->inode != inode)
        return std::nullopt;
    return Resolved{path, QFileInfo(path).canonicalFilePath() != path};
}

} // namespace VaultBookmark
