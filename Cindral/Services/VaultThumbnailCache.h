#pragma once

#include <QString>

#include <cstdint>

// Names of the cached pictures of images that notes show, and the removal of
// files an earlier naming scheme left in the cache folders.
namespace VaultThumbnailCache {

// The path of `file` below `vault` (whole components), or the whole path.
QString vaultRelativePath(const QString& file, const QString& vault);

// "v2-" + 32 hex digits + ".png", from the note, the image and its size,
// modification time and the picture's pixel size.
QString thumbnailCacheFileName(const QString& vaultURL, const QString& ownerPath, const QString& imageURL,
                               std::int64_t fileSize, std::int64_t modifiedSeconds, std::int64_t pixelSize);

// Digits followed by ".png".
bool isLegacyThumbnailFileName(const QString& name);

// Removes legacy files from the folder, once per folder and process.
int purgeLegacyThumbnails(const QString& folder);

} // namespace VaultThumbnailCache
