#pragma once

#include <QDateTime>
#include <QString>

namespace cindral {

// One note as input to an evidence build.
struct VaultEvidenceSourceDocument {
    QString relativePath; // "/" between folders
    QString title;
    QString text;
    QDateTime modifiedAt;

    bool operator==(const VaultEvidenceSourceDocument&) const = default;
};

} // namespace cindral
