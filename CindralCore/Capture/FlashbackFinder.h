#pragma once

#include "Capture/FlashbackSuggestion.h"
#include "Capture/MarkdownEntry.h"

#include <QCalendar>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace cindral {

// Finds an earlier entry related to the text being captured. Pure; any thread.
class FlashbackFinder {
public:
    explicit FlashbackFinder(QCalendar calendar = QCalendar(QCalendar::System::Gregorian));

    const QCalendar& calendar() const { return m_calendar; }
    // The earlier entry to offer for the trimmed capture text, if any. The
    // matching rules are not part of this build yet, so there is none.
    std::optional<FlashbackSuggestion> suggestion(const QString& text, const QList<MarkdownEntry>& entries,
                                                  const QDateTime& now) const;

private:
    QCalendar m_calendar;
};

} // namespace cindral
