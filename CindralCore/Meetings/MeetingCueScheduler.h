#pragma once

#include "Meetings/MeetingCalendarEventSnapshot.h"

#include <QDateTime>
#include <QList>

#include <functional>

namespace cindral {

// Shows a cue before calendar meetings. The owner fills the closures; the
// scheduler only runs between start() and stop().
class MeetingCueScheduler {
public:
    using Clock = std::function<QDateTime()>;

    explicit MeetingCueScheduler(Clock clock);

    std::function<QList<MeetingCalendarEventSnapshot>()> eventsProvider;
    std::function<bool()> isEnabled;
    std::function<bool()> isRecording;
    std::function<int()> leadMinutes;
    std::function<void(const MeetingCalendarEventSnapshot&)> onPresent;
    std::function<void()> onDismiss;

    // Starts watching and takes a first look at the upcoming events.
    void start();
    // Forgets the events and the presented one and dismisses the cue.
    void stop();
    bool isRunning() const { return m_isRunning; }
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTimeUtc(); }
    const QList<MeetingCalendarEventSnapshot>& upcomingEvents() const { return m_events; }

private:
    Clock m_clock;
    bool m_isRunning = false;
    QList<MeetingCalendarEventSnapshot> m_events;
};

} // namespace cindral
