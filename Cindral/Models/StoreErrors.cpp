#include "Models/StoreErrors.h"

QString RemoteMarkdownImageCacheError::errorDescription() const
{
    switch (kind) {
    case Kind::requestFailed:
    case Kind::httpFailure:
        return QStringLiteral("Could not cache remote image.");
    case Kind::imageTooLarge:
        return QStringLiteral("Remote image is too large to cache.");
    case Kind::nonImageResponse:
        return QStringLiteral("That URL did not return an image.");
    case Kind::unsupportedImageType:
        return QStringLiteral("That image type is not supported.");
    case Kind::fileWriteFailure:
        return QStringLiteral("Tarvel could not save the remote image.");
    case Kind::noMarkdownNote:
        return QStringLiteral("Open a Markdown note before caching a remote image.");
    case Kind::invalidURL:
        return QStringLiteral("That remote image URL is not valid.");
    case Kind::unsupportedScheme:
        return QStringLiteral("Only http and https remote images can be cached.");
    case Kind::decodeFailure:
        return QStringLiteral("Tarvel could not decode that image.");
    }
    return QStringLiteral("Could not cache remote image.");
}

QString TarvelResearchError::errorDescription() const
{
    return QStringLiteral("That BibTeX file did not contain any importable sources.");
}

QString TarvelResearchSyncError::errorDescription() const
{
    switch (kind) {
    case Kind::fileMissing:
        return QStringLiteral("The watched BibTeX file is missing: ") + path;
    case Kind::noVault:
        return QStringLiteral("Select a vault before watching a BibTeX file.");
    case Kind::noWatchedFile:
        return QStringLiteral("Choose a Better BibTeX .bib file to watch first.");
    case Kind::bookmarkFailed:
        return QStringLiteral("Tarvel could not save access to that BibTeX file. Choose it again.");
    }
    return {};
}
