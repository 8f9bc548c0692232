#include "CindralCore.h"

namespace cindral {

QString coreVersion()
{
    return QStringLiteral("0.1.0");
}

} // namespace cindral
