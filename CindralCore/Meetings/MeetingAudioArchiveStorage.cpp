#include "Meetings/MeetingAudioArchiveStorage.h"

#include "Meetings/MeetingStorageLocation.h"

namespace cindral {

MeetingAudioArchiveStorage::MeetingAudioArchiveStorage(const std::optional<QString>& root, KeyProvider keyProvider)
    : m_root(meetingStorageDirectory(root, QStringLiteral("PrivateMeetingAudio")))
    , m_keyProvider(std::move(keyProvider))
{
}

std::expected<QByteArray, QString> MeetingAudioArchiveStorage::key() const
{
    if (m_keyProvider)
        return m_keyProvider();
    return std::unexpected(QStringLiteral("The meeting audio key is not available on this system."));
}

} // namespace cindral
