#include "Vault/ExistingFileContents.h"

#include "Vault/ICloudFile.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>
#include <sys/stat.h>

namespace cindral::ExistingFileContents {

std::optional<QString> decodedUtf8(const QByteArray& bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::expected<std::optional<QString>, ExistingFileReadError> forRewrite(const QString& path)
{
    if (QFileInfo::exists(path)) {
        QFile file(path);
        if (QFileInfo(path).isDir())
            return std::unexpected(ExistingFileReadError{ExistingFileReadError::Kind::Unreadable, path, {path, EISDIR}});
        // A pipe or device would block the read or never end it.
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            return std::unexpected(ExistingFileReadError{ExistingFileReadError::Kind::Unreadable, path, {path, EINVAL}});
        if (!file.open(QIODevice::ReadOnly)) {
            const int code = file.error() == QFileDevice::PermissionsError ? EACCES : EIO;
            return std::unexpected(ExistingFileReadError{ExistingFileReadError::Kind::Unreadable, path, {path, code}});
        }
        const QByteArray bytes = file.readAll();
        if (file.error() != QFileDevice::NoError)
            return std::unexpected(ExistingFileReadError{ExistingFileReadError::Kind::Unreadable, path, {path, EIO}});
        std::optional<QString> text = decodedUtf8(bytes);
        if (!text)
            return std::unexpected(ExistingFileReadError{ExistingFileReadError::Kind::Unreadable, path, {path, 0}});
        return std::optional<QString>(std::move(*text));
    }
    if (ICloudFile::isEvictedPlaceholder(path)) {
        ICloudFile::requestDownload(path);
        return std::unexpected(ExistingFileReadError{ExistingFileReadError::Kind::Unreadable, path, {path, ENOENT}});
    }
    return std::optional<QString>();
}

} // namespace cindral::ExistingFileContents
