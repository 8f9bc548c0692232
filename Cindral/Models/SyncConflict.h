#pragma once

#include "Models/RawValueEnum.h"

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

// A note of a vault and one other version of it that a sync service left:
// a conflicted copy beside the note, or an iCloud conflict version.
struct SyncConflict {
    enum class Origin { artifactFile, icloudVersion };

    QString vaultID;
    QString originalRelativePath;
    // The copy's relative path; for an iCloud version the note's relative
    // path, "#icloud#" and the version's id.
    QString artifactRelativePath;
    QUrl originalURL;
    QUrl artifactURL;
    QString serviceLabel;
    Origin origin = Origin::artifactFile;
    std::optional<QString> icloudVersionID;
    std::optional<QDateTime> icloudVersionModifiedAt;

    const QString& id() const { return artifactRelativePath; }
    bool operator==(const SyncConflict&) const = default;
};
