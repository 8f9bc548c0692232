#pragma once

#include <QString>
#include <QUrl>
#include <QUuid>

#include <optional>

namespace cindral {

// Where a pending summary job stands.
enum class MinutesSummaryJobState { pending, failed, needsReview, readyToPublish };

// One row of the pending meeting-summary jobs.
struct MinutesSummaryJobPresentation {
    QUuid id;
    QString title;
    // Only when the selected vault is the job's vault and the note exists.
    std::optional<QUrl> noteURL;
    MinutesSummaryJobState state = MinutesSummaryJobState::pending;
    QString message;

    bool operator==(const MinutesSummaryJobPresentation&) const = default;
};

} // namespace cindral
