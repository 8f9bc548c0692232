#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QList>
#include <QString>

#include <optional>

// What a vault item is.
enum class VaultFileKind { folder, markdown, image, video, pdf, wordDoc, canvas, sourceText, other };
QString toString(VaultFileKind kind);
std::optional<VaultFileKind> vaultFileKindFromString(const QString& raw);

// One item of a vault's file tree.
struct VaultFileNode {
    QString id; // the item's absolute path
    QString name;
    QString relativePath;
    QString url;
    VaultFileKind kind = VaultFileKind::other;
    QList<VaultFileNode> children;
    std::optional<QDateTime> modifiedAt;
    bool childrenLoaded = true;
    int childCountHint = 0;

    // A note's name without its extension; every other item's name.
    QString displayName() const;
    bool operator==(const VaultFileNode& other) const;
};

size_t qHash(const VaultFileNode& node, size_t seed = 0);
// Trees compare element by element (QList needs this for a recursive type).
bool operator==(const QList<VaultFileNode>& a, const QList<VaultFileNode>& b);
