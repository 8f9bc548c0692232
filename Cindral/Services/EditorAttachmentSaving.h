#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <expected>
#include <optional>

// Files the editor page hands over (pasted images, dropped files), written
// into the note's attachment folder under free names.
namespace EditorAttachmentSaving {

struct SavedFile {
    QString name;
    QString path;
    bool operator==(const SavedFile&) const = default;
};

enum class SaveError { undecodable, tooLarge, unsupportedExtension, invalidName, noFolder, outsideVault, writeFailed };

inline constexpr qint64 maxDroppedFileBytes = 104857600;

// The folder name from "tarvel.attachments.folder": the default "Tarvel
// Attachments" for an empty, absolute, home-relative or ".."-bearing value.
QString attachmentsFolderName(const QString& setting);

// The folder for a pasted image: inside the vault when possible, else the
// note's folder; created on the way.
std::optional<QString> pastedImageFolder(const QString& setting, const std::optional<QString>& baseDirectory,
                                         const std::optional<QString>& vaultDirectory);
// The folder for dropped and chosen files: inside the vault (or the note's
// folder without a vault), or nothing.
std::optional<QString> attachmentsFolder(const QString& setting, const std::optional<QString>& baseDirectory,
                                         const std::optional<QString>& vaultDirectory, bool create);

// The page chooses the extension; only these image types become file names.
std::optional<QString> imageExtension(const QString& requested);

std::expected<SavedFile, SaveError> savePastedImage(const QString& base64, const QString& extension,
                                                   const QString& setting,
                                                   const std::optional<QString>& baseDirectory,
                                                   const std::optional<QString>& vaultDirectory,
                                                   const QDateTime& localNow);
std::expected<SavedFile, SaveError> saveDroppedFile(const QString& base64, const QString& fileName,
                                                   const QString& setting,
                                                   const std::optional<QString>& baseDirectory,
                                                   const std::optional<QString>& vaultDirectory);

// "name.ext", then "name-1.ext", "name-2.ext", ... until one is free
// (pasted images).
QString uniqueFilePath(const QString& folder, const QString& fileName);
// "name.ext", then "name 2.ext", "name 3.ext", ... until nothing exists
// there (dropped, chosen and generated files).
QString uniqueFileURL(const QString& folder, const QString& fileName);

} // namespace EditorAttachmentSaving
