#pragma once

#include <QDateTime>
#include <QString>
#include <QUrl>

#include <optional>

// An earlier clip of the same page found in the vault.
struct WebClipDuplicateMatch {
    QString id;
    QString title;
    QString relativePath;
    QString sourceURL;
    QString canonicalURL;
    QString sourceHash;
    QUrl fileURL;
    std::optional<QDateTime> modifiedAt;

    bool operator==(const WebClipDuplicateMatch&) const = default;
};
