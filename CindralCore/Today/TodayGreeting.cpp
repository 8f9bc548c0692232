#include "Today/TodayGreeting.h"

#include "Platform/UnicodeText.h"

namespace cindral::TodayGreeting {

QString text(int hour, const std::optional<QString>& name)
{
    const QString phrase = hour < 12   ? QStringLiteral("Good morning")
                           : hour < 18 ? QStringLiteral("Good afternoon")
                                       : QStringLiteral("Good evening");
    if (!name)
        return phrase;
    const QString trimmed = UnicodeText::trimmedWhitespaceAndNewlines(*name);
    if (trimmed.isEmpty() || UnicodeText::graphemeCount(trimmed) > 80)
        return phrase;
    return phrase + QStringLiteral(", ") + trimmed;
}

} // namespace cindral::TodayGreeting
