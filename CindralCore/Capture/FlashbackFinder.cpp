#include "Capture/FlashbackFinder.h"

namespace cindral {

FlashbackFinder::FlashbackFinder(QCalendar calendar)
    : m_calendar(calendar)
{
}

std::optional<FlashbackSuggestion> FlashbackFinder::suggestion(const QString& text, const QList<MarkdownEntry>& entries,
                                                               const QDateTime& now) const
{
    Q_UNUSED(text);
    Q_UNUSED(entries);
    Q_UNUSED(now);
    return std::nullopt;
}

} // namespace cindral
