#include "Services/VaultFileBrowserService.h"

#include "Services/CaptureImageAttachment.h"

#include "Vault/VaultPreviewFormat.h"
#include "Vault/VaultScanPolicy.h"
#include "Vault/VaultSourceText.h"

#include <QCollator>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QSet>

#include <algorithm>
#include <cstdlib>

using cindral::VaultPreviewFormat::isSupportedPackage;
using namespace cindral::VaultScanPolicy;

namespace VaultFileBrowserService {

namespace {

QString lowerExtension(const QString& path)
{
    const QString name = path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? name.mid(dot + 1).toLower() : QString();
}

QString trimmedPath(const QString& path)
{
    if (path.size() >= 2 && path.endsWith(QLatin1Char('/')))
        return path.chopped(1);
    return path;
}

// Linux has no bundles; directories named like application or document
// bundles are treated as single items, the way their own platform shows them.
bool isPackage(const QString& path)
{
    static const QSet<QString> bundleExtensions = {QStringLiteral("app"), QStringLiteral("bundle"),
                                                   QStringLiteral("framework"), QStringLiteral("photoslibrary"),
                                                   QStringLiteral("rtfd"), QStringLiteral("key"),
                                                   QStringLiteral("pages"), QStringLiteral("numbers")};
    return bundleExtensions.contains(lowerExtension(path));
}

std::optional<QDateTime> modificationDate(const QFileInfo& info)
{
    const QDateTime modified = info.lastModified();
    return modified.isValid() ? std::optional<QDateTime>(modified.toUTC()) : std::nullopt;
}

// The kind of a non-folder entry by the listing's rules; nothing when it is
// not listed (media outside the attachments folder).
std::optional<VaultFileKind> listedFileKind(const QString& path, const QString& vault)
{
    const QString extension = lowerExtension(path);
    if (extension == QLatin1String("md"))
        return VaultFileKind::markdown;
    if (auto kind = documentKind(extension))
        return kind;
    const auto media = CaptureImageAttachment::mediaKindOf(path);
    if (relativePath(path, vault).toLower().startsWith(QLatin1String("tarvel attachments/")) && media)
        return *media == CaptureImageAttachment::MediaKind::image ? VaultFileKind::image : VaultFileKind::video;
    if (media)
        return std::nullopt;
    return VaultFileKind::other;
}

VaultFileNode fileNode(const QFileInfo& info, const QString& vault, VaultFileKind kind)
{
    const QString path = info.filePath();
    return VaultFileNode{path, info.fileName(), relativePath(path, vault), path, kind, {}, modificationDate(info), true, 0};
}

QFileInfoList visibleEntries(const QString& folder)
{
    return QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System, QDir::NoSort);
}

bool isHidden(const QFileInfo& info)
{
    return info.fileName().startsWith(QLatin1Char('.'));
}

bool isListableFolder(const QFileInfo& info)
{
    const QString path = info.filePath();
    return !isPackage(path) && !shouldSkipUserVisibleDirectoryName(info.fileName()) && !isNeverNotesDirectory(path);
}

bool isFolder(const QFileInfo& info)
{
    return info.isDir();
}

} // namespace

std::optional<VaultFileKind> documentKind(const QString& extension)
{
    if (extension == QLatin1String("pdf"))
        return VaultFileKind::pdf;
    if (extension == QLatin1String("docx") || extension == QLatin1String("doc"))
        return VaultFileKind::wordDoc;
    if (extension == QLatin1String("canvas"))
        return VaultFileKind::canvas;
    if (!extension.isEmpty() && cindral::VaultSourceText::language(extension))
        return VaultFileKind::sourceText;
    return std::nullopt;
}

QString relativePath(const QString& entry, const QString& vault)
{
    const QString entryPath = QDir::cleanPath(entry);
    const QString vaultPath = QDir::cleanPath(vault);
    // Whole components only: "/V2/x.md" is not inside the vault "/V".
    if (entryPath == vaultPath)
        return QString();
    const QString prefix = vaultPath.endsWith(QLatin1Char('/')) ? vaultPath : vaultPath + QLatin1Char('/');
    if (entryPath.startsWith(prefix)) {
        QString rest = entryPath.mid(prefix.size());
        while (rest.endsWith(QLatin1Char('/')))
            rest.chop(1);
        return rest;
    }
    return QFileInfo(entryPath).fileName();
}

bool nodeSortsBefore(const VaultFileNode& a, const VaultFileNode& b)
{
    if (a.kind != b.kind)
        return a.kind == VaultFileKind::folder;
    thread_local QCollator collator = [] {
        QCollator c;
        c.setCaseSensitivity(Qt::CaseInsensitive);
        return c;
    }();
    return collator.compare(a.displayName(), b.displayName()) < 0;
}

QList<VaultFileNode> fileTreeNodes(const QString& folder, const QString& vault, int depth, int maxDepth, LimitBox& budget)
{
    QList<VaultFileNode> nodes;
    for (const QFileInfo& info : visibleEntries(folder)) {
        if (isHidden(info))
            continue;
        const QString path = info.filePath();
        if (isFolder(info)) {
            if (isSupportedPackage(path)) {
                if (budget.value <= 0)
                    continue;
                --budget.value;
                nodes.append(fileNode(info, vault, VaultFileKind::other));
                continue;
            }
            if (!isListableFolder(info))
                continue;
            VaultFileNode node{path, info.fileName(), relativePath(path, vault), path, VaultFileKind::folder,
                               {}, modificationDate(info), false, 0};
            if (depth + 1 < maxDepth && budget.value > 0) {
                node.children = fileTreeNodes(path, vault, depth + 1, maxDepth, budget);
                node.childrenLoaded = true;
                node.childCountHint = static_cast<int>(node.children.size());
            } else {
                node.childCountHint = childCountHint(path, vault);
            }
            nodes.append(node);
            continue;
        }
        const auto kind = listedFileKind(path, vault);
        if (!kind || budget.value <= 0)
            continue;
        --budget.value;
        nodes.append(fileNode(info, vault, *kind));
    }
    std::stable_sort(nodes.begin(), nodes.end(), nodeSortsBefore);
    return nodes;
}

int childCountHint(const QString& folder, const QString& vault)
{
    int count = 0;
    for (const QFileInfo& info : visibleEntries(folder)) {
        if (isHidden(info))
            continue;
        const QString path = info.filePath();
        if (isFolder(info)) {
            count += isSupportedPackage(path) || isListableFolder(info);
            continue;
        }
        const auto kind = listedFileKind(path, vault);
        count += kind && *kind != VaultFileKind::markdown;
    }
    return count;
}

std::optional<VaultFileNode> topLevelNode(const QString& name, const QString& vault)
{
    LimitBox budget;
    for (const VaultFileNode& node : fileTreeNodes(vault, vault, 0, 1, budget)) {
        if (node.name == name)
            return node;
    }
    return std::nullopt;
}

// ------------------------------------------------------------------ scans

std::optional<VaultNoteIndexEntry> noteIndexEntry(const QString& file, const QString& vault)
{
    const QString extension = lowerExtension(file);
    if (extension != QLatin1String("md") && extension != QLatin1String("markdown"))
        return std::nullopt;
    const QFileInfo info(file);
    if (info.isDir())
        return std::nullopt;
    const QString title = info.completeBaseName().isEmpty() ? info.fileName() : info.fileName().left(info.fileName().lastIndexOf(QLatin1Char('.')));
    return VaultNoteIndexEntry{title, title.toLower(), relativePath(file, vault), file, modificationDate(info)};
}

std::optional<VaultFileNode> documentNode(const QString& file, const QString& vault)
{
    const QFileInfo info(file);
    if (info.isDir() && !isSupportedPackage(file))
        return std::nullopt;
    const QString extension = lowerExtension(file);
    if (extension == QLatin1String("md") || extension == QLatin1String("markdown"))
        return std::nullopt;
    std::optional<VaultFileKind> kind = documentKind(extension);
    if (!kind) {
        const auto media = CaptureImageAttachment::mediaKindOf(file);
        if (media && relativePath(file, vault).toLower().startsWith(QLatin1String("tarvel attachments/")))
            kind = *media == CaptureImageAttachment::MediaKind::image ? VaultFileKind::image : VaultFileKind::video;
        else if (media)
            return std::nullopt;
        else
            kind = VaultFileKind::other;
    }
    return fileNode(info, vault, *kind);
}

namespace {

// The background walk: every item below `folder`, skipping hidden entries,
// package contents and the background skip folders. `visit` answers whether
// the walk should go on.
template <typename Visit>
void backgroundWalk(const QString& folder, Visit visit)
{
    QList<QString> stack{folder};
    while (!stack.isEmpty()) {
        const QString current = stack.takeLast();
        QFileInfoList entries = visibleEntries(current);
        std::sort(entries.begin(), entries.end(),
                  [](const QFileInfo& a, const QFileInfo& b) { return a.fileName() < b.fileName(); });
        QList<QString> subfolders;
        for (const QFileInfo& info : entries) {
            if (isHidden(info))
                continue;
            const QString path = info.filePath();
            const bool directory = info.isDir();
            if (directory && !isSupportedPackage(path)) {
                if (info.isSymLink() || isPackage(path) || shouldSkipBackgroundDirectoryName(info.fileName())
                    || isNeverNotesDirectory(path))
                    continue;
                subfolders.append(path);
                continue;
            }
            if (!visit(info))
                return;
        }
        for (auto it = subfolders.rbegin(); it != subfolders.rend(); ++it)
            stack.append(*it);
    }
}

} // namespace

QList<VaultNoteIndexEntry> noteIndexEntries(const QString& folder, const QString& vault, int limit)
{
    QList<VaultNoteIndexEntry> entries;
    int seen = 0;
    backgroundWalk(folder, [&](const QFileInfo& info) {
        if (info.isDir())
            return true; // a package: not a file for notes
        if (++seen > limit)
            return true;
        if (auto entry = noteIndexEntry(info.filePath(), vault))
            entries.append(*entry);
        return true;
    });
    return entries;
}

QList<VaultFileNode> documentNodes(const QString& folder, const QString& vault, int limit)
{
    QList<VaultFileNode> nodes;
    int seen = 0;
    backgroundWalk(folder, [&](const QFileInfo& info) {
        if (++seen > limit)
            return true;
        if (auto node = documentNode(info.filePath(), vault))
            nodes.append(*node);
        return true;
    });
    return nodes;
}

std::pair<QList<VaultNoteIndexEntry>, QList<VaultFileNode>> scanVaultIndexes(const QString& vault, int limit)
{
    QList<VaultNoteIndexEntry> notes;
    QList<VaultFileNode> documents;
    int notesSeen = 0;
    int documentsSeen = 0;
    bool notesFull = false;
    bool documentsFull = false;
    backgroundWalk(vault, [&](const QFileInfo& info) {
        if (notesFull && documentsFull)
            return false;
        const QString path = info.filePath();
        const QString extension = lowerExtension(path);
        if (!info.isDir() && !notesFull) {
            if (++notesSeen > limit)
                notesFull = true;
            else if (extension == QLatin1String("md"))
                notes.append(*noteIndexEntry(path, vault));
        }
        if (!documentsFull) {
            if (++documentsSeen > limit)
                documentsFull = true;
            else if (extension != QLatin1String("md") && extension != QLatin1String("markdown")) {
                if (auto node = documentNode(path, vault))
                    documents.append(*node);
            }
        }
        return true;
    });
    return {notes, documents};
}

// ------------------------------------------------------------------ deltas

QString canonicalURL(const QString& path)
{
    const QString standardized = QDir::cleanPath(path);
    const QString resolved = QFileInfo(standardized).canonicalFilePath();
    if (!resolved.isEmpty())
        return resolved;
    const QString parent = QFileInfo(standardized).path();
    if (parent != standardized) {
        const QString resolvedParent = QFileInfo(parent).canonicalFilePath();
        if (!resolvedParent.isEmpty())
            return QDir(resolvedParent).filePath(QFileInfo(standardized).fileName());
    }
    return standardized;
}

std::optional<PathDelta> normalizedDelta(const PathDelta& delta, const QString& vaultRootPath)
{
    QString current = canonicalURL(delta.url);
    const QString path = trimmedPath(current);
    const QString prefix = vaultRootPath == QLatin1String("/") ? vaultRootPath : vaultRootPath + QLatin1Char('/');
    if (path != vaultRootPath && !path.startsWith(prefix))
        return std::nullopt;
    // A change inside a document package counts as a change of the package.
    for (QString walk = current; trimmedPath(walk) != vaultRootPath;) {
        if (isSupportedPackage(walk)) {
            current = walk;
            break;
        }
        const QString parent = QFileInfo(walk).path();
        if (parent == walk)
            break;
        walk = parent;
    }
    return PathDelta{current, delta.isDirectoryHint};
}

bool pathSortsBefore(const PathDelta& a, const PathDelta& b)
{
    return trimmedPath(a.url).size() < trimmedPath(b.url).size();
}

IndexDelta indexDelta(const QString& vault, const QList<PathDelta>& changes, int limit)
{
    IndexDelta delta;
    const QString root = canonicalURL(vault);
    const QString rootPath = trimmedPath(root);
    QList<PathDelta> normalized;
    for (const PathDelta& change : changes) {
        if (auto n = normalizedDelta(change, rootPath))
            normalized.append(*n);
    }
    std::stable_sort(normalized.begin(), normalized.end(), pathSortsBefore);
    QList<PathDelta> kept;
    for (const PathDelta& change : normalized) {
        const QString path = trimmedPath(change.url);
        const bool covered = std::any_of(kept.begin(), kept.end(), [&](const PathDelta& k) {
            const QString keptPath = trimmedPath(k.url);
            const QString prefix = keptPath == QLatin1String("/") ? keptPath : keptPath + QLatin1Char('/');
            return path == keptPath || path.startsWith(prefix);
        });
        if (!covered)
            kept.append(change);
    }
    QSet<QString> topLevel;
    for (const PathDelta& change : kept) {
        const QString relative = relativePath(change.url, root);
        delta.replacementRoots.append(relative);
        const QStringList pieces = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
        if (!pieces.isEmpty())
            topLevel.insert(pieces.first());
        const QFileInfo info(change.url);
        if (!info.exists())
            continue;
        if (info.isDir() && isSupportedPackage(change.url)) {
            if (auto node = documentNode(change.url, root))
                delta.documentNodes.append(*node);
        } else if (info.isDir() || change.isDirectoryHint) {
            delta.markdownEntries.append(noteIndexEntries(change.url, root, limit));
            delta.documentNodes.append(documentNodes(change.url, root, limit));
        } else if (auto entry = noteIndexEntry(change.url, root)) {
            delta.markdownEntries.append(*entry);
        } else if (auto node = documentNode(change.url, root)) {
            delta.documentNodes.append(*node);
        }
    }
    delta.topLevelPaths = topLevel.values();
    std::sort(delta.topLevelPaths.begin(), delta.topLevelPaths.end());
    return delta;
}

} // namespace VaultFileBrowserService
