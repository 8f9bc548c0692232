#include "Vault/VaultFileOperations.h"

#include "Platform/UnicodeText.h"
#include "Security/NoteEncryption.h"
#include "Vault/ExistingFileContents.h"
#include "Vault/FileMove.h"
#include "Vault/VaultPathContainment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace cindral::VaultFileOperations {

namespace {

using Kind = OperationError::Kind;

std::unexpected<OperationError> refuse(Kind kind, const QString& detail = {})
{
    return std::unexpected(OperationError{kind, detail});
}

QString nameOf(const QString& path)
{
    QString text = path;
    while (text.size() > 1 && text.endsWith(QLatin1Char('/')))
        text.chop(1);
    return text.mid(text.lastIndexOf(QLatin1Char('/')) + 1);
}

bool isFolder(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isDir();
}

bool anythingAt(const QString& path)
{
    struct stat st;
    return ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

std::optional<QString> readUtf8(const QString& path)
{
    const auto text = ExistingFileContents::forRewrite(path);
    if (!text || !text->has_value())
        return std::nullopt;
    return **text;
}

double mtimeOf(const QString& path)
{
    const QDateTime modified = QFileInfo(path).lastModified();
    if (!modified.isValid())
        return distantPastMtime;
    return double(modified.toMSecsSinceEpoch()) / 1000.0;
}

std::expected<QString, OperationError> resolveSource(const QString& vaultRoot, const QString& relativePath)
{
    const std::optional<QString> url = VaultPathContainment::containedURL(relativePath, vaultRoot);
    if (!url)
        return refuse(Kind::PathRejected);
    const QString name = nameOf(*url);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = dot > 0 ? UnicodeText::lowercased(name.mid(dot + 1)) : QString();
    if (extension != QLatin1String("md") && extension != QLatin1String("markdown"))
        return refuse(Kind::UnsupportedFile);
    const QFileInfo info(*url);
    if (!info.exists() || info.isDir())
        return refuse(Kind::SourceMissing);
    const std::optional<QString> text = readUtf8(*url);
    if (!text)
        return refuse(Kind::OperationFailed, QStringLiteral("note is unreadable"));
    if (NoteEncryption::isEncrypted(*text))
        return refuse(Kind::EncryptedNote);
    return *url;
}

std::expected<QString, OperationError> existingFolder(const QString& vaultRoot, const std::optional<QString>& relative)
{
    const QString trimmed = relative ? UnicodeText::trimmedWhitespaceAndNewlines(*relative) : QString();
    if (trimmed.isEmpty())
        return VaultPathContainment::canonical(vaultRoot);
    const std::optional<QString> url = VaultPathContainment::containedURL(trimmed, vaultRoot);
    if (!url)
        return refuse(Kind::PathRejected);
    if (!isFolder(*url))
        return refuse(Kind::DestinationMissing);
    return *url;
}

} // namespace

QString relativePath(const QString& path, const QString& vaultRoot)
{
    const QString root = VaultPathContainment::canonical(vaultRoot);
    const QString file = VaultPathContainment::canonical(path);
    if (const std::optional<QString> relative = VaultPathContainment::relativePath(file, root))
        return *relative;
    return nameOf(path);
}

std::expected<MoveResult, OperationError> moveMarkdownNote(const QString& vaultRoot, const QString& relativePath,
                                                          const QString& destinationFolder)
{
    const auto source = resolveSource(vaultRoot, relativePath);
    if (!source)
        return std::unexpected(source.error());
    const auto folder = existingFolder(vaultRoot, destinationFolder);
    if (!folder)
        return std::unexpected(folder.error());
    const QString target = *folder + QLatin1Char('/') + nameOf(*source);

    if (VaultPathContainment::standardized(*source) == VaultPathContainment::standardized(target)) {
        const std::optional<QString> text = readUtf8(*source);
        if (!text)
            return refuse(Kind::OperationFailed, QStringLiteral("note is unreadable"));
        return MoveResult{relativePath, *text, mtimeOf(*source)};
    }
    // The target may be a link leading out of the vault even when its folder is inside.
    if (!VaultPathContainment::contains(target, vaultRoot, false))
        return refuse(Kind::PathRejected);
    if (anythingAt(target))
        return refuse(Kind::Conflict);
    if (const auto moved = FileMove::moveWithoutReplacing(*source, target); !moved) {
        if (moved.error().code == EEXIST)
            return refuse(Kind::Conflict);
        return refuse(Kind::OperationFailed, moved.error().description());
    }
    const std::optional<QString> text = readUtf8(target);
    if (!text)
        return refuse(Kind::OperationFailed, QStringLiteral("note is unreadable"));
    return MoveResult{VaultFileOperations::relativePath(target, vaultRoot), *text, mtimeOf(target)};
}

std::expected<DeleteCandidate, OperationError> prepareDeleteMarkdownNote(const QString& vaultRoot,
                                                                        const QString& relativePath)
{
    const auto source = resolveSource(vaultRoot, relativePath);
    if (!source)
        return std::unexpected(source.error());
    return DeleteCandidate{relativePath, *source};
}

std::expected<QString, OperationError> createFolder(const QString& vaultRoot,
                                                    const std::optional<QString>& parentRelativePath,
                                                    const QString& name)
{
    const QString trimmed = UnicodeText::trimmedWhitespaceAndNewlines(name);
    if (trimmed.isEmpty() || trimmed.contains(QLatin1Char('/')) || trimmed.contains(QLatin1Char('\\'))
        || VaultPathContainment::safeFilename(trimmed) != trimmed)
        return refuse(Kind::InvalidFolderName);
    const auto parent = existingFolder(vaultRoot, parentRelativePath);
    if (!parent)
        return std::unexpected(parent.error());
    const QString target = *parent + QLatin1Char('/') + trimmed;
    if (!VaultPathContainment::contains(target, vaultRoot, false))
        return refuse(Kind::PathRejected);
    if (anythingAt(target))
        return refuse(Kind::Conflict);
    if (::mkdir(QFile::encodeName(target).constData(), 0777) != 0) {
        if (errno == EEXIST)
            return refuse(Kind::Conflict);
        return refuse(Kind::OperationFailed, FileSystemError{target, errno}.description());
    }
    return VaultFileOperations::relativePath(target, vaultRoot);
}

} // namespace cindral::VaultFileOperations
