#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <expected>

namespace cindral {

// Places new attachment bytes into the vault-wide attachments folder under a
// name that is free at that moment, and removes them again. Never replaces a
// file; every write and removal is recorded as the system's own.
namespace VaultAttachmentImporter {

inline constexpr auto folderName = "Tarvel Attachments";
inline constexpr qint64 maximumByteCount = 104857600;

struct Result {
    QString name;
    QString relativePath;
    bool operator==(const Result&) const = default;
};

struct ImportError {
    enum class Kind { WriteFailed, InvalidExtension, InvalidFilename, TooLarge, PathRejected };
    Kind kind = Kind::WriteFailed;
    QString detail; // the failure's description, for WriteFailed
    bool operator==(const ImportError&) const = default;
};

// "Pasted image yyyyMMdd-HHmmss.ext" (local time), then "-1", "-2", ...
std::expected<Result, ImportError> importPastedImage(const QString& vaultRoot, const QByteArray& data,
                                                     const QString& fileExtension, const QDateTime& now);
// The file's own name, then "name 2.ext", "name 3.ext", ...
std::expected<Result, ImportError> importFile(const QString& vaultRoot, const QByteArray& data,
                                              const QString& filename);
// True when a file directly inside the attachments folder was removed, false
// when there was nothing at that path.
std::expected<bool, ImportError> discard(const QString& vaultRoot, const QString& relativePath);

} // namespace VaultAttachmentImporter

} // namespace cindral
