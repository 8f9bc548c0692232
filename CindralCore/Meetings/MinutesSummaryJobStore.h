#pragma once

#include <QString>

#include <optional>

namespace cindral {

// The persisted meeting-summary jobs, one file per job.
class MinutesSummaryJobStore {
public:
    // Without a directory the jobs live in "PendingMinutesSummaries" of the
    // application's data folder; with one, in that folder of it.
    explicit MinutesSummaryJobStore(const std::optional<QString>& directory = std::nullopt);

    const QString& directory() const { return m_directory; }

private:
    QString m_directory;
};

} // namespace cindral
