#pragma once

#include "Meetings/ActiveMeetingNudgeCandidate.h"

#include <QDateTime>

namespace cindral {

// The in-progress-meeting nudge on screen.
struct ActiveMeetingNudgePresentation {
    ActiveMeetingNudgeCandidate candidate;
    QDateTime appearedAt;

    bool operator==(const ActiveMeetingNudgePresentation&) const = default;
};

} // namespace cindral
