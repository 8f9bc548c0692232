#include "Services/VaultMoveDestinationCatalog.h"

#include "Vault/VaultScanPolicy.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QSet>

#include <algorithm>

namespace {

QString standardizedPath(const QString& path)
{
    QString clean = QDir::cleanPath(path);
    if (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    return clean;
}

QString lastComponent(const QString& path)
{
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

// Links resolved for the part of the path that exists; a missing tail stays.
QString resolvedPath(const QString& path)
{
    QString existing = standardizedPath(path);
    QString tail;
    while (!existing.isEmpty()) {
        const QString canonical = QFileInfo(existing).canonicalFilePath();
        if (!canonical.isEmpty())
            return standardizedPath(canonical + tail);
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        if (slash <= 0)
            break;
        tail.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    return standardizedPath(path);
}

} // namespace

bool isURLInside(const QString& candidate, const QString& folder)
{
    const QString path = resolvedPath(candidate);
    const QString root = resolvedPath(folder);
    if (path == root)
        return true;
    const QString prefix = root == QLatin1String("/") ? root : root + QLatin1Char('/');
    return path.startsWith(prefix);
}

QStringList recentMoveDestinations(const QStringList& stored, const QString& added, int limit)
{
    QStringList result;
    QSet<QString> seen;
    for (const QString& path : QStringList{added} + stored) {
        if (seen.contains(path))
            continue;
        seen.insert(path);
        result.append(path);
    }
    return result.mid(0, std::max(limit, 0));
}

QString recentMoveDestinationsKey(const QString& vaultID)
{
    return QStringLiteral("moveTo.recentFolders.") + vaultID;
}

std::optional<QString> VaultMoveDestinationCatalog::warning() const
{
    if (scanError)
        return scanError;
    if (wasTruncated)
        return QStringLiteral("Folder list is incomplete because the vault has more than 20,000 folders.");
    return std::nullopt;
}

VaultMoveDestinationCatalog VaultMoveDestinationCatalog::scan(const QString& vaultURL, int limit)
{
    const QString rootPath = standardizedPath(vaultURL);
    VaultFileNode root;
    root.id = rootPath;
    root.name = lastComponent(rootPath);
    root.relativePath = QString();
    root.url = rootPath;
    root.kind = VaultFileKind::folder;
    root.childrenLoaded = true;
    VaultMoveDestinationCatalog catalog;
    catalog.folders.append(root);
    if (!QFileInfo(rootPath).isDir() || !QFileInfo(rootPath).isReadable()) {
        catalog.scanError = QStringLiteral("Could not read folders in this vault.");
        return catalog;
    }
    const qsizetype cut = rootPath == QLatin1String("/") ? 1 : rootPath.size() + 1;
    int count = 0;
    // Depth first, in listing order, so a truncation keeps the folders met first.
    QStringList stack{rootPath};
    bool stopped = false;
    while (!stack.isEmpty() && !stopped) {
        const QString folder = stack.takeLast();
        const QDir dir(folder);
        if (!dir.isReadable()) {
            catalog.scanError = QStringLiteral("Could not read ") + lastComponent(folder)
                + QStringLiteral(": The folder can't be opened because you don't have permission to see its contents.");
            continue;
        }
        const QFileInfoList entries = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
        QStringList descend;
        for (const QFileInfo& entry : entries) {
            if (entry.isSymLink())
                continue;
            const QString path = standardizedPath(entry.filePath());
            if (!isURLInside(path, rootPath))
                continue;
            if (cindral::VaultScanPolicy::shouldSkipUserVisibleDirectoryName(entry.fileName())
                || cindral::VaultScanPolicy::isNeverNotesDirectory(path))
                continue;
            if (count + 1 > limit) {
                catalog.wasTruncated = true;
                stopped = true;
                break;
            }
            ++count;
            VaultFileNode node;
            node.id = path;
            node.name = entry.fileName();
            node.relativePath = path.mid(cut);
            node.url = entry.filePath();
            node.kind = VaultFileKind::folder;
            const QDateTime modified = entry.lastModified();
            if (modified.isValid())
                node.modifiedAt = modified.toUTC();
            node.childrenLoaded = false;
            catalog.folders.append(node);
            descend.append(path);
        }
        // Reversed so the first listed folder is walked first.
        for (auto it = descend.crbegin(); it != descend.crend(); ++it)
            stack.append(*it);
    }
    // The POSIX locale has no collation rules (nor numeric runs): use English there.
    const QLocale locale = QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale();
    QCollator collator(locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(catalog.folders.begin(), catalog.folders.end(), [&](const VaultFileNode& a, const VaultFileNode& b) {
        if (a.relativePath.isEmpty() || b.relativePath.isEmpty())
            return a.relativePath.isEmpty() && !b.relativePath.isEmpty();
        return collator.compare(a.relativePath, b.relativePath) < 0;
    });
    return catalog;
}
