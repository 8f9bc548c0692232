#pragma once

#include <QString>

// Caching a remote image that a Markdown note refers to failed.
struct RemoteMarkdownImageCacheError {
    enum class Kind {
        requestFailed,
        httpFailure,
        imageTooLarge,
        nonImageResponse,
        unsupportedImageType,
        fileWriteFailure,
        noMarkdownNote,
        invalidURL,
        unsupportedScheme,
        decodeFailure,
    };
    Kind kind = Kind::requestFailed;
    QString detail; // payload of requestFailed, nonImageResponse, unsupportedImageType, fileWriteFailure
    int number = 0; // HTTP status of httpFailure, size of imageTooLarge

    QString errorDescription() const;
    bool operator==(const RemoteMarkdownImageCacheError&) const = default;
};

// A BibTeX import found nothing to import.
struct TarvelResearchError {
    enum class Kind { noSourcesFound };
    Kind kind = Kind::noSourcesFound;

    QString errorDescription() const;
    bool operator==(const TarvelResearchError&) const { return true; }
};

// The watch of an automatically exported BibTeX file failed.
struct TarvelResearchSyncError {
    enum class Kind { fileMissing, noVault, noWatchedFile, bookmarkFailed };
    Kind kind = Kind::noVault;
    QString path; // the watched file of fileMissing

    static TarvelResearchSyncError fileMissing(const QString& path) { return {Kind::fileMissing, path}; }

    QString errorDescription() const;
    bool operator==(const TarvelResearchSyncError&) const = default;
};
