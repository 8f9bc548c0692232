#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include <expected>

namespace cindral {

// The statement of what the application does with the user's files, shipped
// as the resource "TarvelTrustManifest.json".
struct TarvelTrustManifest {
    struct StorageItem {
        QString path;
        QString purpose;
        QString kind;
        bool operator==(const StorageItem&) const = default;
    };
    struct NetworkAction {
        QString action;
        QString when;
        QString data;
        bool operator==(const NetworkAction&) const = default;
    };

    int version = 0;
    QString title;
    QString summary;
    QString sourceOfTruth;
    QString indexLocation;
    QString indexPolicy;
    QList<StorageItem> vaultWrites;
    QStringList saveSafety;
    QList<NetworkAction> networkActions;
    QString ollamaPolicy;
    QString diagnosticsPolicy;

    // Every key is required; extra keys are ignored.
    static std::expected<TarvelTrustManifest, QString> fromData(const QByteArray& data);
    QJsonObject toJson() const;
    // The manifest as plain text under its headings.
    QString readableSummary() const;

    bool operator==(const TarvelTrustManifest&) const = default;
};

} // namespace cindral
