#include "Theme/TarvelKnownIssue.h"

#include "Platform/UnicodeText.h"

namespace {

bool matches(const QStringList& elements, const QString& wanted)
{
    const QString lowered = cindral::UnicodeText::lowercased(wanted);
    for (const QString& element : elements) {
        const QString candidate = cindral::UnicodeText::lowercased(element);
        if (candidate == lowered || candidate == QLatin1StringView("all"))
            return true;
    }
    return false;
}

} // namespace

bool TarvelKnownIssue::applies(const QString& platform, const QString& channel) const
{
    return matches(platforms, platform) && matches(channels, channel);
}
