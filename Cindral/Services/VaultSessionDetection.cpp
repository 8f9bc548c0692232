#include "Services/VaultSessionDetection.h"

#include "Vault/VaultFolderAdoptionGuard.h"

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>

#include <algorithm>

namespace {

struct Candidate {
    DetectedVault vault;
    int score = 0;
};

bool isIgnoredName(const QString& name)
{
    static const QStringList ignored = {
        QStringLiteral(".git"),         QStringLiteral(".obsidian"), QStringLiteral(".trash"),
        QStringLiteral("applications"), QStringLiteral("build"),     QStringLiteral("deriveddata"),
        QStringLiteral("library"),      QStringLiteral("node_modules"), QStringLiteral("packages"),
        QStringLiteral("target"),
    };
    return ignored.contains(name.toLower());
}

bool isMarkdownName(const QString& name)
{
    const QString extension = QFileInfo(name).suffix().toLower();
    return extension == QLatin1String("md") || extension == QLatin1String("markdown") || extension == QLatin1String("mdown");
}

// Folders that carry another extension are packages, not notes folders.
bool hasFolderExtension(const QString& name)
{
    const QString extension = QFileInfo(name).suffix().toLower();
    return extension.isEmpty() || extension == QLatin1String("icloud");
}

QString standardized(const QString& path)
{
    QString clean = QDir::cleanPath(path);
    if (clean.size() > 1 && clean.endsWith(QLatin1Char('/')))
        clean.chop(1);
    return clean;
}

QFileInfoList visibleEntries(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::NoSort);
}

QStringList subdirectories(const QString& folder)
{
    QStringList folders;
    for (const QFileInfo& entry : visibleEntries(folder)) {
        if (entry.isDir() && !isIgnoredName(entry.fileName()) && hasFolderExtension(entry.fileName()))
            folders.append(entry.filePath());
    }
    return folders;
}

bool isDirectory(const QString& path)
{
    return QFileInfo(path).isDir();
}

int scannedScore(const QString& folder, bool isMarkdownFolder, int count)
{
    const QString name = QFileInfo(folder).fileName().toLower();
    const bool telling = name.contains(QLatin1String("note")) || name.contains(QLatin1String("vault"))
        || name.contains(QLatin1String("journal")) || name.contains(QLatin1String("markdown"));
    return (isMarkdownFolder ? 40 : 90) + std::min(count, 40) + (telling ? 12 : 0);
}

QList<Candidate> obsidianConfigurationCandidates(const QString& home)
{
    // Obsidian keeps its list in the per-user configuration folder.
    const QStringList locations = {
        home + QStringLiteral("/.config/obsidian/obsidian.json"),
        home + QStringLiteral("/Library/Application Support/obsidian/obsidian.json"),
    };
    for (const QString& location : locations) {
        QFile file(location);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
        const QJsonValue vaults = document.object().value(QStringLiteral("vaults"));
        if (!document.isObject() || !vaults.isObject())
            return {};
        QList<Candidate> candidates;
        const QJsonObject entries = vaults.toObject();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            // One bad entry discards the whole file.
            if (!it->isObject())
                return {};
            const QJsonObject entry = it->toObject();
            const QJsonValue path = entry.value(QStringLiteral("path"));
            const QJsonValue ts = entry.value(QStringLiteral("ts"));
            const QJsonValue open = entry.value(QStringLiteral("open"));
            if (!path.isString() || !(ts.isUndefined() || ts.isNull() || ts.isDouble())
                || !(open.isUndefined() || open.isNull() || open.isBool()))
                return {};
            if (ts.isDouble() && ts.toDouble() != static_cast<double>(static_cast<qint64>(ts.toDouble())))
                return {};
            QString folder = path.toString();
            if (folder == QLatin1String("~") || folder.startsWith(QLatin1String("~/")))
                folder = QDir::homePath() + folder.mid(1);
            folder = standardized(folder);
            if (!isDirectory(folder))
                continue;
            Candidate candidate;
            candidate.vault.id = it.key();
            candidate.vault.name = QFileInfo(folder).fileName();
            candidate.vault.url = folder;
            candidate.vault.kind = DetectedVaultKind::obsidian;
            candidate.vault.isOpenInObsidian = open.toBool(false);
            if (ts.isDouble())
                candidate.vault.lastOpenedAt =
                    QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ts.toDouble()), Qt::UTC);
            candidate.vault.markdownFileCount = ObsidianVaultDetector::countMarkdownFiles(folder, 200);
            candidate.score = candidate.vault.isOpenInObsidian ? 115 : 100;
            candidates.append(candidate);
        }
        return candidates;
    }
    return {};
}

QStringList searchRoots(const QString& home)
{
    QStringList roots;
    for (const char* relative : {"Desktop", "Documents", "Downloads", "Library/Mobile Documents/com~apple~CloudDocs",
                                 "Library/Mobile Documents/iCloud~com~ostrevanco~tarvel", "Dropbox", "Google Drive",
                                 "OneDrive"})
        roots.append(home + QLatin1Char('/') + QLatin1String(relative));
    for (const QString& folder : subdirectories(home + QStringLiteral("/Library/CloudStorage"))) {
        const QString name = QFileInfo(folder).fileName().toLower();
        if (name.contains(QLatin1String("googledrive")) || name.contains(QLatin1String("onedrive"))
            || name.contains(QLatin1String("dropbox")))
            roots.append(folder);
    }
    QStringList unique;
    QSet<QString> seen;
    for (const QString& root : roots) {
        if (!seen.contains(standardized(root))) {
            seen.insert(standardized(root));
            unique.append(root);
        }
    }
    return unique;
}

void inspect(const QString& folder, int remainingDepth, int& inspected, int maxInspected, QList<Candidate>& candidates)
{
    if (inspected >= maxInspected || !isDirectory(folder))
        return;
    const QString name = QFileInfo(folder).fileName();
    if (isIgnoredName(name) || !hasFolderExtension(name))
        return;
    ++inspected;
    const int count = ObsidianVaultDetector::countMarkdownFiles(folder, 30);
    const bool isVault = isDirectory(folder + QStringLiteral("/.obsidian"));
    if (isVault || count >= 3) {
        Candidate candidate;
        candidate.vault.id = standardized(folder);
        candidate.vault.name = name;
        candidate.vault.url = folder;
        candidate.vault.kind = isVault ? DetectedVaultKind::obsidian : DetectedVaultKind::markdownFolder;
        candidate.vault.markdownFileCount = count;
        candidate.score = scannedScore(folder, !isVault, count);
        candidates.append(candidate);
    }
    if (remainingDepth < 1)
        return;
    for (const QString& child : subdirectories(folder))
        inspect(child, remainingDepth - 1, inspected, maxInspected, candidates);
}

Candidate merged(const Candidate& existing, const Candidate& added)
{
    Candidate result = existing.score < added.score ? added : existing;
    const bool bothPlain = existing.vault.kind == DetectedVaultKind::markdownFolder
        && added.vault.kind == DetectedVaultKind::markdownFolder;
    result.vault.kind = bothPlain ? DetectedVaultKind::markdownFolder : DetectedVaultKind::obsidian;
    result.vault.isOpenInObsidian = existing.vault.isOpenInObsidian || added.vault.isOpenInObsidian;
    result.vault.lastOpenedAt = existing.vault.lastOpenedAt ? existing.vault.lastOpenedAt : added.vault.lastOpenedAt;
    result.vault.markdownFileCount = std::max(existing.vault.markdownFileCount, added.vault.markdownFileCount);
    result.score = std::max(existing.score, added.score);
    return result;
}

} // namespace

std::optional<QString> DetectedVault::markdownFileCountLabel() const
{
    if (markdownFileCount < 1)
        return std::nullopt;
    return QLocale().toString(markdownFileCount) + QStringLiteral(" Markdown file")
        + (markdownFileCount == 1 ? QString() : QStringLiteral("s"));
}

int ObsidianVaultDetector::countMarkdownFiles(const QString& folder, int limit)
{
    int count = 0;
    QStringList folders;
    for (const QFileInfo& entry : visibleEntries(folder)) {
        const QString name = entry.fileName();
        if (isMarkdownName(name))
            ++count;
        else if (!isIgnoredName(name) && hasFolderExtension(name) && entry.isDir())
            folders.append(entry.filePath());
        if (count >= limit)
            return count;
    }
    for (qsizetype i = 0; i < folders.size() && i < 8 && count < limit; ++i)
        count += countMarkdownFiles(folders.at(i), limit - count);
    return count;
}

QList<DetectedVault> ObsidianVaultDetector::detect() const
{
    if (distribution == Distribution::appStore)
        return {};
    QHash<QString, Candidate> byPath;
    for (const Candidate& candidate : obsidianConfigurationCandidates(home))
        byPath.insert(standardized(candidate.vault.url), candidate);
    QList<Candidate> scanned;
    int inspected = 0;
    for (const QString& root : searchRoots(home)) {
        if (isDirectory(root))
            inspect(root, 2, inspected, maxDirectoriesToInspect, scanned);
        if (inspected >= maxDirectoriesToInspect)
            break;
    }
    for (const Candidate& candidate : scanned) {
        const QString key = standardized(candidate.vault.url);
        const auto found = byPath.find(key);
        if (found == byPath.end())
            byPath.insert(key, candidate);
        else
            *found = merged(*found, candidate);
    }
    QList<Candidate> kept;
    for (const Candidate& candidate : std::as_const(byPath)) {
        if (!cindral::VaultFolderAdoptionGuard::specialFolder(candidate.vault.url, home))
            kept.append(candidate);
    }
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::sort(kept.begin(), kept.end(), [&](const Candidate& a, const Candidate& b) {
        if (a.score != b.score)
            return a.score > b.score;
        if (a.vault.isOpenInObsidian != b.vault.isOpenInObsidian)
            return a.vault.isOpenInObsidian;
        // A missing date counts as the most distant past.
        if (a.vault.lastOpenedAt != b.vault.lastOpenedAt) {
            if (!a.vault.lastOpenedAt || !b.vault.lastOpenedAt)
                return a.vault.lastOpenedAt.has_value();
            return *a.vault.lastOpenedAt > *b.vault.lastOpenedAt;
        }
        return collator.compare(a.vault.name, b.vault.name) < 0;
    });
    QList<DetectedVault> result;
    for (qsizetype i = 0; i < kept.size() && i < std::max(0, maxSuggestions); ++i)
        result.append(kept.at(i).vault);
    return result;
}
