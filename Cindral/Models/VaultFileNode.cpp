#include "Models/VaultFileNode.h"

#include <QFileInfo>

#include <algorithm>

QString toString(VaultFileKind kind)
{
    switch (kind) {
    case VaultFileKind::folder: return QStringLiteral("folder");
    case VaultFileKind::markdown: return QStringLiteral("markdown");
    case VaultFileKind::image: return QStringLiteral("image");
    case VaultFileKind::video: return QStringLiteral("video");
    case VaultFileKind::pdf: return QStringLiteral("pdf");
    case VaultFileKind::wordDoc: return QStringLiteral("wordDoc");
    case VaultFileKind::canvas: return QStringLiteral("canvas");
    case VaultFileKind::sourceText: return QStringLiteral("sourceText");
    case VaultFileKind::other: return QStringLiteral("other");
    }
    return {};
}

std::optional<VaultFileKind> vaultFileKindFromString(const QString& raw)
{
    for (VaultFileKind kind : {VaultFileKind::folder, VaultFileKind::markdown, VaultFileKind::image, VaultFileKind::video,
                               VaultFileKind::pdf, VaultFileKind::wordDoc, VaultFileKind::canvas,
                               VaultFileKind::sourceText, VaultFileKind::other}) {
        if (toString(kind) == raw)
            return kind;
    }
    return std::nullopt;
}

QString VaultFileNode::displayName() const
{
    if (kind != VaultFileKind::markdown)
        return name;
    const QString last = url.mid(url.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? last.left(dot) : last;
}

bool VaultFileNode::operator==(const VaultFileNode& other) const
{
    return id == other.id && name == other.name && relativePath == other.relativePath && url == other.url
        && kind == other.kind && children == other.children && modifiedAt == other.modifiedAt
        && childrenLoaded == other.childrenLoaded && childCountHint == other.childCountHint;
}

bool operator==(const QList<VaultFileNode>& a, const QList<VaultFileNode>& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

size_t qHash(const VaultFileNode& node, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, node.id);
    seed = combine(seed, node.name);
    seed = combine(seed, node.relativePath);
    seed = combine(seed, node.url);
    seed = combine(seed, toString(node.kind));
    seed = combine(seed, node.children.size());
    for (const VaultFileNode& child : node.children)
        seed = combine(seed, qHash(child, 0));
    seed = combine(seed, node.modifiedAt ? 1 : 0);
    if (node.modifiedAt)
        seed = combine(seed, node.modifiedAt->toMSecsSinceEpoch());
    seed = combine(seed, node.childrenLoaded);
    seed = combine(seed, node.childCountHint);
    return seed;
}
