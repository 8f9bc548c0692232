#pragma once

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <optional>

// One note of a vault's in-memory note index.
struct VaultNoteIndexEntry {
    QString title; // the file name without its extension
    QString lowercasedTitle;
    QString relativePath;
    QString url;
    std::optional<QDateTime> modifiedAt;

    bool operator==(const VaultNoteIndexEntry&) const = default;
};

inline size_t qHash(const VaultNoteIndexEntry& e, size_t seed = 0)
{
    return qHashMulti(seed, e.title, e.lowercasedTitle, e.relativePath, e.url, e.modifiedAt ? 1 : 0,
                      e.modifiedAt ? e.modifiedAt->toMSecsSinceEpoch() : 0);
}
