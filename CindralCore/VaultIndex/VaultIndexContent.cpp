#include "VaultIndex/VaultIndexContent.h"

#include "VaultIndex/CanvasDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <algorithm>

namespace cindral {

std::expected<VaultIndexContent, VaultIndexContentError> VaultIndexContent::read(const QString& filePath,
                                                                                 VaultIndexEntryKind kind)
{
    return read(filePath, kind, maximumBodyBytes);
}

std::expected<VaultIndexContent, VaultIndexContentError>
VaultIndexContent::read(const QString& filePath, VaultIndexEntryKind kind, std::int64_t limit)
{
    using Error = VaultIndexContentError;
    // A fresh QFileInfo does not reuse a cached size.
    QFileInfo info(filePath);
    info.setCaching(false);
    if (!info.exists())
        return std::unexpected(Error{Error::Kind::fileUnavailable, filePath});
    const std::int64_t reportedSize = info.size();
    if (limit < reportedSize)
        return VaultIndexContent{QString(), reportedSize, VaultIndexContentStatus::tooLarge};

    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::unexpected(Error{Error::Kind::openFailed, file.errorString()});

    // Never more than limit + 1 bytes, even when the file grows meanwhile.
    QByteArray bytes;
    constexpr std::int64_t blockSize = 65'536;
    while (true) {
        const std::int64_t request = std::min<std::int64_t>(limit + 1 - bytes.size(), blockSize);
        const QByteArray block = file.read(request);
        if (block.isEmpty()) {
            if (file.error() != QFileDevice::NoError)
                return std::unexpected(Error{Error::Kind::readFailed, file.errorString()});
            break;
        }
        bytes.append(block);
        if (bytes.size() > limit)
            return VaultIndexContent{QString(), std::int64_t(bytes.size()), VaultIndexContentStatus::tooLarge};
    }
    file.close();

    VaultIndexContent content;
    content.size = bytes.size();
    content.status = VaultIndexContentStatus::indexed;
    if (kind == VaultIndexEntryKind::canvas) {
        auto document = CanvasDocument::decode(bytes);
        if (!document)
            return std::unexpected(Error{Error::Kind::notACanvas, document.error().message()});
        content.text = document->searchProjection();
        return content;
    }
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::unexpected(Error{Error::Kind::inapplicableStringEncoding, QString()});
    content.text = std::move(text);
    return content;
}

} // namespace cindral
