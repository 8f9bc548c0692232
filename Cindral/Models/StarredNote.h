#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

// One row of the starred list, derived from a star record and its vault.
struct StarredNote {
    QString id;
    QUrl url;
    QString title;
    QString detail; // the relative path; "Missing • " before it for a missing file
    QString vaultID;
    QString vaultName;
    QString relativePath;
    bool isMissing = false;
    QString fileKind;
    QDateTime starredAt;
    QDateTime updatedAt;
    QString lastKnownHash;
    QString lastKnownPath;

    static QString detailText(const QString& relativePath, bool isMissing)
    {
        return isMissing ? QStringLiteral("Missing \u2022 ") + relativePath : relativePath;
    }
    bool operator==(const StarredNote&) const = default;
};
