#include "Services/EditorAttachmentSaving.h"

#include "Services/SystemCoordinatedVaultFileOperator.h"

#include "Vault/VaultPathContainment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

namespace EditorAttachmentSaving {

namespace {

std::optional<QByteArray> decodeBase64(const QString& text)
{
    const auto result = QByteArray::fromBase64Encoding(text.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *result;
}

} // namespace

QString attachmentsFolderName(const QString& setting)
{
    const QString trimmed = setting.trimmed();
    const QStringList parts = trimmed.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char('/')) || trimmed.startsWith(QLatin1Char('~'))
        || parts.contains(QStringLiteral("..")))
        return QStringLiteral("Tarvel Attachments");
    return trimmed;
}

std::optional<QString> attachmentsFolder(const QString& setting, const std::optional<QString>& baseDirectory,
                                         const std::optional<QString>& vaultDirectory, bool create)
{
    if (!vaultDirectory)
        return baseDirectory;
    const QString folder = cindral::VaultPathContainment::standardized(*vaultDirectory + QLatin1Char('/')
                                                                        + attachmentsFolderName(setting));
    if (!cindral::VaultPathContainment::contains(folder, *vaultDirectory, true))
        return std::nullopt;
    if (create && !QDir().mkpath(folder))
        return std::nullopt;
    return folder;
}

std::optional<QString> pastedImageFolder(const QString& setting, const std::optional<QString>& baseDirectory,
                                         const std::optional<QString>& vaultDirectory)
{
    if (!vaultDirectory)
        return baseDirectory;
    const QString folder = cindral::VaultPathContainment::standardized(*vaultDirectory + QLatin1Char('/')
                                                                        + attachmentsFolderName(setting));
    if (!cindral::VaultPathContainment::contains(folder, *vaultDirectory, true))
        return baseDirectory;
    QDir().mkpath(folder);
    return folder;
}

std::optional<QString> imageExtension(const QString& requested)
{
    static const QStringList allowed = {
        QStringLiteral("png"), QStringLiteral("jpg"),  QStringLiteral("jpeg"), QStringLiteral("gif"),
        QStringLiteral("webp"), QStringLiteral("heic"), QStringLiteral("tiff"), QStringLiteral("tif"),
        QStringLiteral("bmp"),
    };
    const QString extension = requested.isEmpty() ? QStringLiteral("png") : requested.toLower();
    if (!allowed.contains(extension))
        return std::nullopt;
    return extension;
}

QString uniqueFilePath(const QString& folder, const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = folder + QLatin1Char('/') + fileName;
    for (int n = 1; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = folder + QLatin1Char('/') + base + QLatin1Char('-') + QString::number(n) + suffix;
    return candidate;
}

QString uniqueFileURL(const QString& folder, const QString& fileName)
{
    const QFileInfo info(fileName);
    const QString base = info.completeBaseName();
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = folder + QLatin1Char('/') + fileName;
    for (int n = 2; QFileInfo::exists(candidate) || QFileInfo(candidate).isSymLink(); ++n)
        candidate = folder + QLatin1Char('/') + base + QLatin1Char(' ') + QString::number(n) + suffix;
    return candidate;
}

std::expected<SavedFile, SaveError> savePastedImage(const QString& base64, const QString& extension,
                                                   const QString& setting,
                                                   const std::optional<QString>& baseDirectory,
                                                   const std::optional<QString>& vaultDirectory,
                                                   const QDateTime& localNow)
{
    const auto data = decodeBase64(base64);
    if (!data)
        return std::unexpected(SaveError::undecodable);
    const auto safeExtension = imageExtension(extension);
    if (!safeExtension)
        return std::unexpected(SaveError::unsupportedExtension);
    const auto folder = pastedImageFolder(setting, baseDirectory, vaultDirectory);
    if (!folder)
        return std::unexpected(SaveError::noFolder);
    const QString stamp = QStringLiteral("Pasted image ") + localNow.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    const QString path = uniqueFilePath(*folder, stamp + QLatin1Char('.') + *safeExtension);
    if (!SystemCoordinatedVaultFileOperator().writeData(*data, path))
        return std::unexpected(SaveError::writeFailed);
    return SavedFile{QFileInfo(path).fileName(), path};
}

std::expected<SavedFile, SaveError> saveDroppedFile(const QString& base64, const QString& fileName,
                                                   const QString& setting,
                                                   const std::optional<QString>& baseDirectory,
                                                   const std::optional<QString>& vaultDirectory)
{
    const auto data = decodeBase64(base64);
    if (!data)
        return std::unexpected(SaveError::undecodable);
    if (data->size() > maxDroppedFileBytes)
        return std::unexpected(SaveError::tooLarge);
    const auto safeName = cindral::VaultPathContainment::safeFilename(fileName);
    if (!safeName)
        return std::unexpected(SaveError::invalidName);
    const auto folder = attachmentsFolder(setting, baseDirectory, vaultDirectory, true);
    if (!folder)
        return std::unexpected(SaveError::noFolder);
    const QString target = uniqueFileURL(*folder, *safeName);
    if (!cindral::VaultPathContainment::contains(target, vaultDirectory.value_or(*folder)))
        return std::unexpected(SaveError::outsideVault);
    const QString temporary = *folder + QStringLiteral("/.tarvel-drop-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (!SystemCoordinatedVaultFileOperator().writeData(*data, temporary) || !QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        return std::unexpected(SaveError::writeFailed);
    }
    return SavedFile{QFileInfo(target).fileName(), target};
}

} // namespace EditorAttachmentSaving
