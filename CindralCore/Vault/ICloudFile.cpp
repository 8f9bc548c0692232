#include "Vault/ICloudFile.h"

#include <QFileInfo>

namespace cindral::ICloudFile {

bool isDataless(const QString& path)
{
    Q_UNUSED(path);
    return false;
}

QString placeholderURL(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    const QString folder = slash >= 0 ? path.left(slash + 1) : QString();
    const QString name = slash >= 0 ? path.mid(slash + 1) : path;
    return folder + QLatin1Char('.') + name + QStringLiteral(".icloud");
}

bool isEvictedPlaceholder(const QString& path)
{
    if (QFileInfo::exists(path))
        return false;
    return QFileInfo::exists(placeholderURL(path));
}

void requestDownload(const QString& path)
{
    Q_UNUSED(path);
}

} // namespace cindral::ICloudFile
