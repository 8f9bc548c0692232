#pragma once

#include <QList>
#include <QString>

#include <optional>

// One hit of the search over all vaults.
struct GlobalSearchResult {
    QString id;
    QString vaultID;
    QString title;
    QString path;
    QString snippet;
    std::optional<qint64> matchLocation; // UTF-16 units in the note

    bool operator==(const GlobalSearchResult&) const = default;
};

// How much of the vaults a search could look at.
enum class SearchCompleteness { complete, indexing, partial };

// The whole result of one search.
struct GlobalSearchOutcome {
    QList<GlobalSearchResult> results;
    SearchCompleteness completeness = SearchCompleteness::complete;
    int scannedFiles = 0;
    int fallbackFileCap = 0;

    // No results, complete; one shared value.
    static const GlobalSearchOutcome& idle();
    bool operator==(const GlobalSearchOutcome&) const = default;
};
