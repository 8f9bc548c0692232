#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <QUuid>

#include <optional>
#include <variant>

// An image or video attached to a capture draft, and which files count as
// images and videos that notes may embed.
struct CaptureImageAttachment {
    enum class MediaKind { image, video };
    // The attached file (absolute path) or the dropped bytes.
    using Payload = std::variant<QString, QByteArray>;

    QUuid id;
    QString originalName;
    // Lower-case; "png" when the file has none.
    QString fileExtension;
    std::optional<qint64> byteCount;
    Payload payload;
    QDateTime addedAt;
    MediaKind mediaKind = MediaKind::image;

    bool operator==(const CaptureImageAttachment&) const = default;

    // An attachment of the file, or nothing when it is neither image nor video.
    static std::optional<CaptureImageAttachment> fromFile(const QString& filePath, const QDateTime& now);

    // Lower-case extensions of the images and videos notes embed.
    static const QSet<QString>& mediaExtensions();
    // By extension; other extensions are looked up by their MIME type, audio
    // counting as video.
    static std::optional<MediaKind> mediaKindOf(const QString& filePath);
};
