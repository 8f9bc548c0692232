#pragma once

#include "Models/TarvelVault.h"
#include "Models/VaultFileNode.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <optional>

// The folders of one vault that a file can be moved to: the root first, then
// every folder the user can see, flat, in the file browser's order.
struct VaultMoveDestinationCatalog {
    QList<VaultFileNode> folders;
    bool wasTruncated = false;
    std::optional<QString> scanError;

    static constexpr int storeLimit = 20000;

    // Never fails: unreadable folders are reported in `scanError` and left out.
    static VaultMoveDestinationCatalog scan(const QString& vaultURL, int limit);
    // The warning the store shows for a catalog, if any.
    std::optional<QString> warning() const;
    bool operator==(const VaultMoveDestinationCatalog&) const = default;
};

// Whether `candidate` is `folder` or lies below it, after resolving links,
// compared by whole path components.
bool isURLInside(const QString& candidate, const QString& folder);

// The stored recent list with `added` in front, without repeats, at most `limit` long.
QStringList recentMoveDestinations(const QStringList& stored, const QString& added, int limit);

// The user-defaults key of a vault's recent destinations.
QString recentMoveDestinationsKey(const QString& vaultID);

// Opens the Move-to picker for one file; a new id replaces an open sheet.
struct MovePickerRequest {
    QUuid id = QUuid::createUuid();
    VaultFileNode node;
    TarvelVault vault;
    std::optional<QString> message;
    bool startsWithNewFolder = false;
};
