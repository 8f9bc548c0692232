#pragma once

#include <QString>

#include <functional>

namespace cindral {

// Tells whether some program is capturing from a microphone.
class ActiveMeetingDeviceMonitor {
public:
    virtual ~ActiveMeetingDeviceMonitor() = default;
    virtual bool isMicrophoneInUse() const = 0;
};

// ALSA's view of capture devices, which PulseAudio and PipeWire drive too:
// a capture substream whose status reads "state: RUNNING" is in use.
class AlsaActiveMeetingDeviceMonitor : public ActiveMeetingDeviceMonitor {
public:
    explicit AlsaActiveMeetingDeviceMonitor(QString procAsoundRoot = QStringLiteral("/proc/asound"))
        : m_root(std::move(procAsoundRoot))
    {
    }
    bool isMicrophoneInUse() const override;

private:
    QString m_root;
};

} // namespace cindral
