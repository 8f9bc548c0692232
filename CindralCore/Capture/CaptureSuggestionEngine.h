#pragma once

#include "Capture/CaptureSuggestion.h"

#include <QCalendar>
#include <QDateTime>
#include <QList>
#include <QString>

namespace cindral {

// Finds the suggestions the capture composer offers for the text being
// typed: an object type, a day, people, notes, tags and flags. Pure; any thread.
class CaptureSuggestionEngine {
public:
    explicit CaptureSuggestionEngine(QCalendar calendar = QCalendar(QCalendar::System::Gregorian));

    const QCalendar& calendar() const { return m_calendar; }
    // The suggestions in the text, without duplicates; empty when nothing
    // was found. The word cues are not part of this build yet, so nothing is.
    QList<CaptureSuggestion> suggestions(const QString& text, const QDateTime& referenceDate) const;

private:
    QCalendar m_calendar;
};

} // namespace cindral
