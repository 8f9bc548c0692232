#pragma once

#include <QSet>
#include <QString>

#include <optional>

// Which files count as images and videos that notes may embed.
namespace CaptureImageAttachment {

enum class MediaKind { image, video };

// Lower-case extensions of the images and videos notes embed.
const QSet<QString>& mediaExtensions();
// By extension; other extensions are looked up by their MIME type, audio
// counting as video.
std::optional<MediaKind> mediaKind(const QString& filePath);

} // namespace CaptureImageAttachment
