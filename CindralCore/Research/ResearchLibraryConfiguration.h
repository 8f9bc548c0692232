#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

namespace cindral {

// The BibTeX file a vault's library follows, and what its last successful
// reload found. Compared field by field.
struct ResearchLibraryConfiguration {
    QByteArray bookmarkData; // the only way the file is reopened later
    QString displayName;     // the file's last path component
    QString displayPath;
    std::optional<QDateTime> lastSyncAt;
    // FNV-1a (64 bits) of the file text at the last reload, as a signed value.
    std::optional<std::int64_t> lastContentHash;
    std::int64_t lastSourceCount = 0;
    // Told added from removed keys at the next reload.
    QStringList lastWatchedCiteKeys;

    bool operator==(const ResearchLibraryConfiguration&) const = default;
};

} // namespace cindral
