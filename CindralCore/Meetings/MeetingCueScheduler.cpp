#include "Meetings/MeetingCueScheduler.h"

namespace cindral {

MeetingCueScheduler::MeetingCueScheduler(Clock clock)
    : m_clock(std::move(clock))
{
}

void MeetingCueScheduler::start()
{
    m_isRunning = true;
    m_events = eventsProvider ? eventsProvider() : QList<MeetingCalendarEventSnapshot>();
}

void MeetingCueScheduler::stop()
{
    m_isRunning = false;
    m_events.clear();
    if (onDismiss)
        onDismiss();
}

} // namespace cindral
