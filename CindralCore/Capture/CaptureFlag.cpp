#include "Capture/CaptureFlag.h"

namespace cindral::CaptureFlags {

QString title(CaptureFlag flag)
{
    switch (flag) {
    case CaptureFlag::followUp:
        return QStringLiteral("Follow-up");
    case CaptureFlag::blocker:
        return QStringLiteral("Blocker");
    case CaptureFlag::waiting:
        return QStringLiteral("Waiting");
    case CaptureFlag::important:
        return QStringLiteral("Important");
    }
    return {};
}

} // namespace cindral::CaptureFlags
