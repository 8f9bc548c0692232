#include "Capture/CaptureObjectType.h"

namespace cindral::CaptureObjectTypes {

QString title(CaptureObjectType type)
{
    QString text = rawValue(type);
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

} // namespace cindral::CaptureObjectTypes
