#include "Services/CaptureImageAttachment.h"

#include <QFileInfo>
#include <QMimeDatabase>

namespace {

const QSet<QString>& imageExtensions()
{
    static const QSet<QString> set = {QStringLiteral("png"),  QStringLiteral("jpg"),  QStringLiteral("jpeg"),
                                      QStringLiteral("gif"),  QStringLiteral("bmp"),  QStringLiteral("svg"),
                                      QStringLiteral("webp"), QStringLiteral("avif"), QStringLiteral("tif"),
                                      QStringLiteral("tiff")};
    return set;
}

const QSet<QString>& videoExtensions()
{
    static const QSet<QString> set = {QStringLiteral("mp4"), QStringLiteral("mov"), QStringLiteral("m4v"),
                                      QStringLiteral("webm"), QStringLiteral("mkv"), QStringLiteral("ogv"),
                                      QStringLiteral("avi"), QStringLiteral("3gp")};
    return set;
}

} // namespace

const QSet<QString>& CaptureImageAttachment::mediaExtensions()
{
    static const QSet<QString> set = imageExtensions() + videoExtensions();
    return set;
}

std::optional<CaptureImageAttachment::MediaKind> CaptureImageAttachment::mediaKindOf(const QString& filePath)
{
    const qsizetype slash = filePath.lastIndexOf(QLatin1Char('/'));
    const QString name = filePath.mid(slash + 1);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0)
        return std::nullopt;
    const QString extension = name.mid(dot + 1).toLower();
    if (imageExtensions().contains(extension))
        return MediaKind::image;
    if (videoExtensions().contains(extension))
        return MediaKind::video;
    static const QMimeDatabase database;
    const QString mime = database.mimeTypeForFile(name, QMimeDatabase::MatchExtension).name();
    if (mime.startsWith(QLatin1String("image/")))
        return MediaKind::image;
    if (mime.startsWith(QLatin1String("video/")) || mime.startsWith(QLatin1String("audio/")))
        return MediaKind::video;
    return std::nullopt;
}

std::optional<CaptureImageAttachment> CaptureImageAttachment::fromFile(const QString& filePath, const QDateTime& now)
{
    const std::optional<MediaKind> kind = mediaKindOf(filePath);
    if (!kind)
        return std::nullopt;
    const QFileInfo info(filePath);
    const QString extension = info.suffix().toLower();
    CaptureImageAttachment attachment;
    attachment.id = QUuid::createUuid();
    attachment.originalName = info.fileName();
    attachment.fileExtension = extension.isEmpty() ? QStringLiteral("png") : extension;
    if (info.exists())
        attachment.byteCount = info.size();
    attachment.payload = filePath;
    attachment.addedAt = now;
    attachment.mediaKind = *kind;
    return attachment;
}
