#include "Meetings/MinutesSummaryJobStore.h"

#include "Meetings/MeetingStorageLocation.h"

namespace cindral {

MinutesSummaryJobStore::MinutesSummaryJobStore(const std::optional<QString>& directory)
    : m_directory(QDir(meetingStorageDirectory(directory, QString())).filePath(QStringLiteral("PendingMinutesSummaries")))
{
}

} // namespace cindral
