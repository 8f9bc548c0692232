#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// Images made by an image generator, saved as PNG files in the note's
// attachment folder and linked from the note. No generator exists on this
// platform yet; the saving and linking are ready for one.
namespace EditorGeneratedImages {

// The selection's lines, trimmed, without empty ones, joined by spaces;
// cut to 200 characters plus "…".
QString conceptFrom(const QString& selectedText);

// "Generated image (Apple Image Playground)", followed by ": " and the
// concept with brackets and backslashes escaped when there is one.
QString altText(const QString& conceptText);

// "![alt](encoded path)".
QString markdown(const QString& conceptText, const QString& relativePath);

struct SavedImage {
    QString path;
    QString markdown;
    bool operator==(const SavedImage&) const = default;
};

// Writes the PNG as "Generated image yyyyMMdd-HHmmss.png" (made unique) in
// the attachment folder, never over an existing file.
std::optional<SavedImage> save(const QByteArray& png, const QString& conceptText, const QString& folderSetting,
                               const std::optional<QString>& baseDirectory,
                               const std::optional<QString>& vaultDirectory, const QDateTime& localNow);

} // namespace EditorGeneratedImages
