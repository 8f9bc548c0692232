#include "Services/VaultSessionRules.h"

#include "Platform/UnicodeText.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <pwd.h>
#include <unistd.h>

namespace VaultSessionRules {

namespace {

QString standardized(const QString& path)
{
    QString clean = QDir::cleanPath(path);
    if (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    return clean;
}

QString lastComponent(const QString& path)
{
    const QString clean = standardized(path);
    return clean.mid(clean.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

TarvelVault normalizedVault(const QString& folder, std::optional<QByteArray> bookmark)
{
    return TarvelVault::make(folder, std::move(bookmark));
}

QString canonicalVaultPath(const QString& folder)
{
    const QString canonical = QFileInfo(QDir::cleanPath(folder)).canonicalFilePath();
    QString path = canonical.isEmpty() ? QDir::cleanPath(folder) : canonical;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/')))
        path.chop(1);
    return path;
}

bool isStrictlyInVault(const QString& path, const QString& vaultURL)
{
    const QString root = standardized(vaultURL);
    const QString candidate = standardized(path);
    const QString prefix = root == QLatin1String("/") ? root : root + QLatin1Char('/');
    return candidate.size() > prefix.size() && candidate.startsWith(prefix);
}

bool isInVault(const QString& path, const QString& vaultURL)
{
    return standardized(path) == standardized(vaultURL) || isStrictlyInVault(path, vaultURL);
}

void sortVaults(QList<TarvelVault>& vaults)
{
    // The POSIX locale has no collation rules: use English there.
    QCollator collator(QLocale().language() == QLocale::C ? QLocale(QLocale::English) : QLocale());
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(vaults.begin(), vaults.end(), [&](const TarvelVault& a, const TarvelVault& b) {
        return collator.compare(lastComponent(a.url), lastComponent(b.url)) < 0;
    });
}

QString realHomeDirectory()
{
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir && *entry->pw_dir)
        return standardized(QFile::decodeName(entry->pw_dir));
    return standardized(QDir::homePath());
}

void persistVaults(QSettings& defaults, const QList<TarvelVault>& vaults, const std::optional<QString>& selectedVaultID,
                   bool isUITesting, const std::function<std::optional<QByteArray>(const QString&)>& makeBookmark)
{
    QVariantList bookmarks;
    QStringList paths;
    for (const TarvelVault& vault : vaults) {
        std::optional<QByteArray> bookmark = vault.bookmarkData;
        if (!bookmark && !isUITesting && makeBookmark)
            bookmark = makeBookmark(vault.url);
        if (bookmark)
            bookmarks.append(*bookmark);
        paths.append(vault.id);
    }
    if (bookmarks.isEmpty())
        defaults.remove(QStringLiteral("captureFolderBookmarks"));
    else
        defaults.setValue(QStringLiteral("captureFolderBookmarks"), bookmarks);
    if (paths.isEmpty()) {
        defaults.remove(QStringLiteral("captureFolderPaths"));
        defaults.remove(QStringLiteral("captureFolderBookmark"));
        defaults.remove(QStringLiteral("vaultBookmark"));
    } else {
        defaults.setValue(QStringLiteral("captureFolderPaths"), paths);
    }
    if (selectedVaultID)
        defaults.setValue(QStringLiteral("activeCaptureFolderPath"), *selectedVaultID);
    else
        defaults.remove(QStringLiteral("activeCaptureFolderPath"));
    defaults.setValue(QStringLiteral("vaultSelectionWasCustomized"), true);
}

QString cleanedVaultName(const QString& draft)
{
    QString name = cindral::UnicodeText::trimmedWhitespaceAndNewlines(draft);
    for (const QChar separator : {QLatin1Char('/'), QLatin1Char(':'), QLatin1Char('\\')})
        name.replace(separator, QLatin1Char('-'));
    name = cindral::UnicodeText::trimmedWhitespaceAndNewlines(name);
    qsizetype start = 0;
    qsizetype end = name.size();
    const auto strip = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(' '); };
    while (start < end && strip(name.at(start)))
        ++start;
    while (end > start && strip(name.at(end - 1)))
        --end;
    return name.mid(start, end - start);
}

std::optional<QString> rebasedURL(const QString& path, const QString& oldVaultPath, const QString& newVaultURL)
{
    const QString source = standardized(path);
    const QString root = standardized(oldVaultPath);
    if (source == root)
        return standardized(newVaultURL);
    const QString prefix = root == QLatin1String("/") ? root : root + QLatin1Char('/');
    if (!source.startsWith(prefix))
        return std::nullopt;
    return standardized(newVaultURL) + QLatin1Char('/') + source.mid(prefix.size());
}

std::optional<TarvelVault> restoredActiveVault(const QList<TarvelVault>& vaults, const std::optional<QString>& saved)
{
    if (vaults.isEmpty())
        return std::nullopt;
    if (saved) {
        QString trimmed = *saved;
        if (trimmed.size() >= 2 && trimmed.endsWith(QLatin1Char('/')))
            trimmed.chop(1);
        for (const QString& wanted : {*saved, trimmed}) {
            for (const TarvelVault& vault : vaults) {
                if (vault.id == wanted)
                    return vault;
            }
        }
    }
    return vaults.first();
}

std::optional<TarvelVault> activeVaultAfterRemoval(const QList<TarvelVault>& remaining,
                                                   const std::optional<QString>& editorVaultID,
                                                   const std::optional<QString>& selectedVaultID,
                                                   const QString& removedVaultID)
{
    if (remaining.isEmpty())
        return std::nullopt;
    const auto find = [&](const QString& id) -> std::optional<TarvelVault> {
        for (const TarvelVault& vault : remaining) {
            if (vault.id == id)
                return vault;
        }
        return std::nullopt;
    };
    if (editorVaultID) {
        if (auto vault = find(*editorVaultID))
            return vault;
    }
    if (selectedVaultID && *selectedVaultID != removedVaultID) {
        if (auto vault = find(*selectedVaultID))
            return vault;
    }
    return remaining.first();
}

RemovalStatus removalStatus(const QString& removedVaultURL, int closedTabs, bool vaultsLeft)
{
    if (!vaultsLeft)
        return {RemovalStatus::Kind::validation, QStringLiteral("Add a vault to start capturing.")};
    if (closedTabs <= 0)
        return {};
    return {RemovalStatus::Kind::analyzed, QStringLiteral("Removed %1 from Tarvel and closed %2 open tab%3.")
                                               .arg(lastComponent(removedVaultURL))
                                               .arg(closedTabs)
                                               .arg(closedTabs == 1 ? QString() : QStringLiteral("s"))};
}

QString declinedAccessStatus(const QStringList& folderNames)
{
    QStringList quoted;
    for (const QString& name : folderNames)
        quoted.append(QStringLiteral("“") + name + QStringLiteral("”"));
    return QStringLiteral("Tarvel can't open ") + quoted.join(QStringLiteral(", "))
        + QStringLiteral(" until you choose it again with Add Vault.");
}

QString detectionStatus(int foundCount)
{
    if (foundCount <= 0)
        return QStringLiteral("No suggested folders found in common locations. Choose any folder to continue.");
    return QStringLiteral("Found %1 suggested folder%2 in common locations.")
        .arg(foundCount)
        .arg(foundCount == 1 ? QString() : QStringLiteral("s"));
}

std::expected<QString, QString> fixtureVaultURL(const QString& path, const QString& currentDirectory)
{
    const QString direct = QDir::cleanPath(path);
    if (path.startsWith(QLatin1Char('/')) && QFileInfo::exists(direct))
        return direct;
    QDir folder(currentDirectory);
    for (int level = 0; level < 3; ++level) {
        const QString candidate = QDir::cleanPath(folder.absolutePath() + QStringLiteral("/Tests/Fixtures/Vaults/") + path);
        if (QFileInfo::exists(candidate))
            return candidate;
        if (!folder.cdUp())
            break;
    }
    return std::unexpected(QStringLiteral("The file doesn’t exist."));
}

QString sanitizedPathComponent(const QString& text)
{
    QString result;
    for (const char32_t scalar : text.toUcs4()) {
        const bool keep = QChar::isLetterOrNumber(scalar) || QChar::category(scalar) == QChar::Mark_NonSpacing
            || QChar::category(scalar) == QChar::Mark_SpacingCombining || QChar::category(scalar) == QChar::Mark_Enclosing
            || scalar == U'-' || scalar == U'.' || scalar == U'_';
        if (keep)
            result += QString::fromUcs4(&scalar, 1);
        else
            result += QLatin1Char('_');
    }
    return result;
}

QString uiTestingVaultsRoot(const std::optional<QString>& bundleIdentifier, const QString& temporaryDirectory)
{
    const QString identifier =
        bundleIdentifier && !bundleIdentifier->isEmpty() ? *bundleIdentifier : QStringLiteral("unknown");
    return QDir::cleanPath(temporaryDirectory) + QStringLiteral("/TarvelUITestingVaults/") + sanitizedPathComponent(identifier);
}

std::expected<void, QString> copyFolderContents(const QString& source, const QString& destination)
{
    if (!QDir().mkpath(destination))
        return std::unexpected(QStringLiteral("Could not create the folder ") + destination + QLatin1Char('.'));
    const QDir from(source);
    if (!from.exists() || !from.isReadable())
        return std::unexpected(QStringLiteral("Could not read the folder ") + source + QLatin1Char('.'));
    const QFileInfoList entries = from.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString target = destination + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() && !entry.isSymLink()) {
            if (auto copied = copyFolderContents(entry.filePath(), target); !copied)
                return copied;
            continue;
        }
        QFile in(entry.filePath());
        if (!in.open(QIODevice::ReadOnly))
            return std::unexpected(QStringLiteral("Could not read ") + entry.filePath() + QStringLiteral(": ") + in.errorString());
        const QByteArray bytes = in.readAll();
        QSaveFile out(target);
        if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
            return std::unexpected(QStringLiteral("Could not write ") + target + QStringLiteral(": ") + out.errorString());
    }
    return {};
}

std::expected<QString, QString> prepareUITestingVault(const QString& fixture, bool reset, const QString& root)
{
    if (!QDir().mkpath(root))
        return std::unexpected(QStringLiteral("Could not create the folder ") + root + QLatin1Char('.'));
    const QString destination = QDir::cleanPath(root + QLatin1Char('/') + lastComponent(fixture));
    const QFileInfo existing(destination);
    if (reset && (existing.exists() || existing.isSymLink())) {
        const bool removed = existing.isDir() && !existing.isSymLink() ? QDir(destination).removeRecursively()
                                                                      : QFile::remove(destination);
        if (!removed)
            return std::unexpected(QStringLiteral("Could not remove the old copy ") + destination + QLatin1Char('.'));
    }
    if (!QFileInfo::exists(destination)) {
        if (auto copied = copyFolderContents(fixture, destination); !copied)
            return std::unexpected(copied.error());
    }
    return destination;
}

} // namespace VaultSessionRules
