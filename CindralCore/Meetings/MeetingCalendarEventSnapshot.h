#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace cindral {

// Someone invited to a calendar event.
struct MeetingAttendee {
    QString displayName;
    bool operator==(const MeetingAttendee&) const = default;
};

// A calendar event as the meeting features use it.
struct MeetingCalendarEventSnapshot {
    QString id;
    QString title;
    QDateTime startDate;
    QDateTime endDate;
    QString calendarTitle;
    std::optional<QString> location;
    std::optional<QUrl> joinURL;
    QList<MeetingAttendee> attendees;

    bool operator==(const MeetingCalendarEventSnapshot&) const = default;
};

} // namespace cindral
