#include "Models/TarvelVault.h"

TarvelVault TarvelVault::make(const QString& folderPath, std::optional<QByteArray> bookmarkData)
{
    QString path = folderPath;
    if (path.size() >= 2 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return TarvelVault{path, path, std::move(bookmarkData)};
}
