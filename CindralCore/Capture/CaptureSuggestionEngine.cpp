#include "Capture/CaptureSuggestionEngine.h"

namespace cindral {

CaptureSuggestionEngine::CaptureSuggestionEngine(QCalendar calendar)
    : m_calendar(calendar)
{
}

QList<CaptureSuggestion> CaptureSuggestionEngine::suggestions(const QString& text, const QDateTime& referenceDate) const
{
    Q_UNUSED(text);
    Q_UNUSED(referenceDate);
    return {};
}

} // namespace cindral
