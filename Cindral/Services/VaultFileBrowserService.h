#pragma once

#include "Models/VaultFileNode.h"
#include "Models/VaultNoteIndexEntry.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

// Turns vault folders into file trees, note index entries and document
// nodes, and changed paths into incremental index deltas. Stateless; the
// caller runs the walks off the main thread.
namespace VaultFileBrowserService {

// The budget of non-folder nodes one listing may still produce, shared by
// every level of its recursion.
struct LimitBox {
    int value = 20000;
};

struct PathDelta {
    QString url;
    bool isDirectoryHint = false;
    bool operator==(const PathDelta&) const = default;
};

struct IndexDelta {
    QStringList replacementRoots;
    QList<VaultNoteIndexEntry> markdownEntries;
    QList<VaultFileNode> documentNodes;
    QStringList topLevelPaths;
};

QList<VaultFileNode> fileTreeNodes(const QString& folder, const QString& vault, int depth, int maxDepth, LimitBox& budget);
int childCountHint(const QString& folder, const QString& vault);
QString relativePath(const QString& entry, const QString& vault);
std::optional<VaultFileKind> documentKind(const QString& lowercasedExtension);
std::optional<VaultFileNode> topLevelNode(const QString& name, const QString& vault);
bool nodeSortsBefore(const VaultFileNode& a, const VaultFileNode& b);

// --- path deltas
IndexDelta indexDelta(const QString& vault, const QList<PathDelta>& changes, int limit);
QString canonicalURL(const QString& path);
std::optional<PathDelta> normalizedDelta(const PathDelta& delta, const QString& vaultRootPath);
bool pathSortsBefore(const PathDelta& a, const PathDelta& b);

// --- index scans
std::optional<VaultNoteIndexEntry> noteIndexEntry(const QString& file, const QString& vault);
std::optional<VaultFileNode> documentNode(const QString& file, const QString& vault);
QList<VaultNoteIndexEntry> noteIndexEntries(const QString& folder, const QString& vault, int limit);
QList<VaultFileNode> documentNodes(const QString& folder, const QString& vault, int limit);
std::pair<QList<VaultNoteIndexEntry>, QList<VaultFileNode>> scanVaultIndexes(const QString& vault, int limit);

} // namespace VaultFileBrowserService
