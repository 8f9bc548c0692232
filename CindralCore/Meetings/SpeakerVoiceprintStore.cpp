#include "Meetings/SpeakerVoiceprintStore.h"

#include "Meetings/MeetingStorageLocation.h"

namespace cindral {

SpeakerVoiceprintStore::SpeakerVoiceprintStore(QSettings& defaults, const std::optional<QString>& baseDirectory)
    : m_defaults(defaults)
    , m_fileURL(QDir(meetingStorageDirectory(baseDirectory, QString()))
                    .filePath(QStringLiteral("Speaker Profiles/voiceprints.json")))
{
}

} // namespace cindral
