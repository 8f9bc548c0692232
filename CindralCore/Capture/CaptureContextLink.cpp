#include "Capture/CaptureContextLink.h"

#include "Platform/UnicodeText.h"

namespace cindral {

QString CaptureContextLink::rawValue(Kind kind)
{
    switch (kind) {
    case Kind::project:
        return QStringLiteral("project");
    case Kind::person:
        return QStringLiteral("person");
    case Kind::topic:
        return QStringLiteral("topic");
    }
    return {};
}

QString CaptureContextLink::id() const
{
    return rawValue(kind) + QLatin1Char(':') + UnicodeText::lowercased(value);
}

} // namespace cindral
