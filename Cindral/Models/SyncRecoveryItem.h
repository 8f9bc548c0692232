#pragma once

#include <QString>
#include <QUrl>

// A leftover sync file the recovery sheet offers although no conflict pair
// was formed from it.
struct SyncRecoveryItem {
    QString vaultID;
    QUrl artifactURL;
    QString artifactRelativePath;
    // "filenameConvention" or "possibleDuplicate".
    QString confidence;

    QString id() const
    {
        return vaultID + QStringLiteral("::") + artifactRelativePath + QStringLiteral("::") + confidence;
    }
    // What dismissing the item records: the vault id and the copy's path.
    QString dismissalID() const { return vaultID + QStringLiteral("::") + artifactRelativePath; }
    bool operator==(const SyncRecoveryItem&) const = default;
};
