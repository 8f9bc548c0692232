#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

// The bibliography file the research library watches, and what its last
// reload found in it.
struct ResearchLibraryConfiguration {
    QByteArray bookmarkData;
    QString displayName;
    QString displayPath;
    std::optional<QDateTime> lastSyncAt;
    std::optional<QString> lastContentHash;
    int lastSourceCount = 0;
    QStringList lastWatchedCiteKeys;

    bool operator==(const ResearchLibraryConfiguration&) const = default;
};
