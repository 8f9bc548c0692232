#pragma once

#include "VaultIndex/VaultDocument.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <expected>
#include <functional>

namespace cindral {

// Collects a vault's Markdown notes as whole documents for analysis, newest
// first, leaving out locked and empty notes and placeholders of files that are
// not on this machine. Walks with the background skip rules; reads no index.
namespace VaultIngestor {

struct Error {
    enum class Kind { cancelled, unreadable };
    Kind kind = Kind::cancelled;
    QString path;    // the note that could not be examined or read
    QString message;
    bool operator==(const Error&) const = default;
};

struct Options {
    // Stop once this many documents are collected (checked after each one).
    int limit = 0;
    // Says no to a file or folder to leave it out (a folder is not entered).
    std::function<bool(const QString& path)> includeURL;
    // True for a placeholder whose contents are not downloaded.
    std::function<bool(const QString& path)> isDataless;
    // Asked on every 32nd item.
    std::function<bool()> isCancelled;
};

std::expected<QList<VaultDocument>, Error> markdownDocuments(const QString& root, const Options& options);

// Lower-cased pieces between characters that are not letters, marks or
// digits; pieces of two characters or more count.
int wordCount(const QString& text);

} // namespace VaultIngestor

} // namespace cindral
