#include "Vault/VaultAttachmentResolver.h"

#include "Platform/UnicodeText.h"
#include "Vault/VaultPathContainment.h"
#include "Vault/VaultScanPolicy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace cindral::VaultAttachmentResolver {

namespace {

bool entryExists(const QString& path)
{
    struct stat st;
    return ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

} // namespace

std::optional<QString> resolve(const QString& target, const std::optional<QString>& noteDirectory,
                               const std::optional<QString>& vaultDirectory, int fileEnumerationCap)
{
    if (noteDirectory) {
        const QString candidate = VaultPathContainment::standardized(*noteDirectory + QLatin1Char('/') + target);
        const QString& root = vaultDirectory ? *vaultDirectory : *noteDirectory;
        if (VaultPathContainment::contains(candidate, root, true) && entryExists(candidate))
            return candidate;
    }
    if (!vaultDirectory)
        return std::nullopt;
    const QString candidate = VaultPathContainment::standardized(*vaultDirectory + QLatin1Char('/') + target);
    if (VaultPathContainment::contains(candidate, *vaultDirectory, true) && entryExists(candidate))
        return candidate;
    if (!target.contains(QLatin1Char('/')))
        return findFileByName(target, *vaultDirectory, fileEnumerationCap);
    return std::nullopt;
}

std::optional<QString> findFileByName(const QString& name, const QString& root, int cap)
{
    if (!QFileInfo(root).isDir())
        return std::nullopt;
    const QString wanted = UnicodeText::nfc(UnicodeText::lowercased(name));
    int visited = 0;
    QStringList pending{root};
    while (!pending.isEmpty()) {
        const QString folder = pending.takeFirst();
        const QFileInfoList entries = QDir(folder).entryInfoList(
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
        QStringList subfolders;
        for (const QFileInfo& entry : entries) {
            const QString path = folder + QLatin1Char('/') + entry.fileName();
            if (VaultScanPolicy::shouldSkipBackgroundURL(path))
                continue;
            if (visited + 1 > cap)
                return std::nullopt;
            ++visited;
            // Links to folders are listed but not entered.
            if (entry.isDir() && !entry.isSymLink())
                subfolders.append(path);
            if (UnicodeText::nfc(UnicodeText::lowercased(entry.fileName())) != wanted)
                continue;
            if (!VaultPathContainment::contains(path, root, true))
                continue;
            return path;
        }
        pending = subfolders + pending;
    }
    return std::nullopt;
}

} // namespace cindral::VaultAttachmentResolver
