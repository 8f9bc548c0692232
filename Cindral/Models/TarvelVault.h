#pragma once

#include <QByteArray>
#include <QHashFunctions>
#include <QString>

#include <optional>

// One vault: a folder the user opened. Identity and equality are the
// folder's path alone, so a vault rebuilt from a fresh bookmark is the same
// vault everywhere.
struct TarvelVault {
    QString id;  // the folder's path without a trailing "/" (the root keeps "/")
    QString url; // the folder
    std::optional<QByteArray> bookmarkData;

    static TarvelVault make(const QString& folderPath, std::optional<QByteArray> bookmarkData = std::nullopt);

    bool operator==(const TarvelVault& other) const { return id == other.id; }
};

inline size_t qHash(const TarvelVault& vault, size_t seed = 0)
{
    return qHash(vault.id, seed);
}
