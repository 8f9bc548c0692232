#include "Meetings/ActiveMeetingDeviceMonitor.h"

#include <QDir>
#include <QFile>

namespace cindral {

bool AlsaActiveMeetingDeviceMonitor::isMicrophoneInUse() const
{
    // /proc/asound/card<N>/pcm<M>c/sub<K>/status, "c" marking capture devices.
    const QDir root(m_root);
    for (const QString& card : root.entryList({QStringLiteral("card*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QDir cardDir(root.filePath(card));
        for (const QString& pcm : cardDir.entryList({QStringLiteral("pcm*c")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir pcmDir(cardDir.filePath(pcm));
            for (const QString& sub : pcmDir.entryList({QStringLiteral("sub*")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
                QFile status(QDir(pcmDir.filePath(sub)).filePath(QStringLiteral("status")));
                if (status.open(QIODevice::ReadOnly) && status.readAll().contains("state: RUNNING"))
                    return true;
            }
        }
    }
    return false;
}

} // namespace cindral
