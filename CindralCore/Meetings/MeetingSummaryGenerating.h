#pragma once

#include "Meetings/MeetingTranscriptSegment.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QUuid>

#include <expected>
#include <functional>
#include <optional>

namespace cindral {

// What drafts the minutes summary of a meeting transcript. The completion
// gets the drafted Markdown or a sentence saying why there is none.
class MeetingSummaryGenerating {
public:
    using Completion = std::function<void(std::expected<QString, QString>)>;

    virtual ~MeetingSummaryGenerating() = default;
    virtual void generate(const QString& transcript, const QList<MeetingTranscriptSegment>& segments,
                          const QHash<QUuid, QString>& speakerLabelsBySegmentID, const std::optional<QString>& vaultID,
                          Completion completion) = 0;
};

// The meeting summary coordinator behind the generator interface.
class MeetingSummaryCoordinatorAdapter : public MeetingSummaryGenerating {
public:
    // No summary route is wired here yet, so every request says so.
    void generate(const QString& transcript, const QList<MeetingTranscriptSegment>& segments,
                  const QHash<QUuid, QString>& speakerLabelsBySegmentID, const std::optional<QString>& vaultID,
                  Completion completion) override;
};

// A fixed summary for UI testing and mock intelligence.
class MockMeetingSummaryGenerator : public MeetingSummaryGenerating {
public:
    void generate(const QString& transcript, const QList<MeetingTranscriptSegment>& segments,
                  const QHash<QUuid, QString>& speakerLabelsBySegmentID, const std::optional<QString>& vaultID,
                  Completion completion) override;
};

} // namespace cindral
