#include "Capture/CaptureSuggestion.h"

#include "Platform/UnicodeText.h"

namespace cindral {

QString CaptureSuggestion::id() const
{
    return rawValue(kind) + QLatin1Char(':') + UnicodeText::lowercased(value);
}

} // namespace cindral
