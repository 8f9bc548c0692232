#include "Meetings/ActiveMeetingDetector.h"

namespace cindral {

ActiveMeetingDetector::ActiveMeetingDetector(std::unique_ptr<ActiveMeetingDeviceMonitor> monitor, Clock clock)
    : m_monitor(std::move(monitor))
    , m_clock(std::move(clock))
{
}

void ActiveMeetingDetector::start()
{
    m_isRunning = true;
}

} // namespace cindral
