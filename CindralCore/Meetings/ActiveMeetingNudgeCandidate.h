#pragma once

#include "Meetings/MeetingCalendarEventSnapshot.h"

#include <QString>

#include <optional>
#include <variant>

namespace cindral {

struct ActiveMeetingRunningApplication {
    QString bundleIdentifier;
    QString localizedName;
    bool operator==(const ActiveMeetingRunningApplication&) const = default;
};

// Why a meeting seems to be under way: a known meeting application runs, or
// the calendar has an event now (the event travels in the candidate).
struct ActiveMeetingCalendarSource {
    bool operator==(const ActiveMeetingCalendarSource&) const = default;
};
using ActiveMeetingNudgeSource = std::variant<ActiveMeetingRunningApplication, ActiveMeetingCalendarSource>;

// A meeting the detector believes is running.
struct ActiveMeetingNudgeCandidate {
    ActiveMeetingNudgeSource source;
    std::optional<MeetingCalendarEventSnapshot> event;

    bool operator==(const ActiveMeetingNudgeCandidate&) const = default;
};

} // namespace cindral
