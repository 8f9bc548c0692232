#pragma once

#include "Meetings/ActiveMeetingDeviceMonitor.h"
#include "Meetings/ActiveMeetingNudgeCandidate.h"
#include "Meetings/MeetingCalendarEventSnapshot.h"

#include <QDateTime>
#include <QList>

#include <functional>
#include <memory>

namespace cindral {

// Notices a meeting running in another application while the microphone is
// in use. The owner fills the closures; nothing is watched before start().
class ActiveMeetingDetector {
public:
    using Clock = std::function<QDateTime()>;

    ActiveMeetingDetector(std::unique_ptr<ActiveMeetingDeviceMonitor> monitor, Clock clock);

    std::function<bool()> isEnabled;
    std::function<bool()> isRecording;
    std::function<QList<ActiveMeetingRunningApplication>()> runningApplicationsProvider;
    std::function<QList<MeetingCalendarEventSnapshot>()> eventsProvider;
    std::function<void(const ActiveMeetingNudgeCandidate&)> onNudge;
    std::function<void()> onDismiss;

    // Starts monitoring microphone use.
    void start();
    bool isRunning() const { return m_isRunning; }
    const ActiveMeetingDeviceMonitor& monitor() const { return *m_monitor; }
    QDateTime now() const { return m_clock ? m_clock() : QDateTime::currentDateTimeUtc(); }

private:
    std::unique_ptr<ActiveMeetingDeviceMonitor> m_monitor;
    Clock m_clock;
    bool m_isRunning = false;
};

} // namespace cindral
