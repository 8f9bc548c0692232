#pragma once

#include "Meetings/MeetingCalendarEventSnapshot.h"

#include <QDateTime>

namespace cindral {

// The upcoming-meeting cue on screen.
struct MeetingCuePresentation {
    MeetingCalendarEventSnapshot event;
    QDateTime appearedAt;

    bool operator==(const MeetingCuePresentation&) const = default;
};

} // namespace cindral
