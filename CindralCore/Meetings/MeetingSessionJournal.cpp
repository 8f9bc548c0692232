#include "Meetings/MeetingSessionJournal.h"

#include "Meetings/MeetingStorageLocation.h"

namespace cindral {

MeetingSessionJournal::MeetingSessionJournal(const std::optional<QString>& directory, qint64 compactionThresholdBytes)
    : m_directory(meetingStorageDirectory(directory, QStringLiteral("MeetingSessionJournal")))
    , m_compactionThresholdBytes(compactionThresholdBytes)
{
}

} // namespace cindral
