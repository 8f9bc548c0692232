#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// One source of the research library.
struct ResearchSource {
    std::optional<QString> sourceID;
    QString citeKey;
    QString entryType;
    QString title;
    QStringList authors;
    QString year;
    QString containerTitle;
    QString doi;
    QString url;
    QString abstract;

    // Its `sourceID`, else its cite key lower-cased.
    QString sourceKey() const { return sourceID ? *sourceID : citeKey.toLower(); }
    bool operator==(const ResearchSource&) const = default;
};
