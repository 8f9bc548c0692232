#pragma once

#include "Notes/RenderedTemplate.h"

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace cindral {

// Fills "{{title}}", "{{date}}", "{{time}}", "{{date:FORMAT}}",
// "{{time:FORMAT}}" (Moment-style formats) and "{{cursor}}" in a note
// template. Dates are written in en_US_POSIX with the Gregorian calendar, so
// names are English and digits ASCII whatever the user's settings. Other
// tokens stay as they are. Stateless; any thread.
namespace TemplateEngine {

// An invalid time zone means the process's default (the system's).
RenderedTemplate render(const QString& templateText, const QString& title, const QDateTime& date,
                        const QTimeZone& timeZone = QTimeZone());
// The ICU date pattern of a Moment-style format.
QString icuFormat(const QString& fromMoment);
// The date formatted with an ICU pattern in en_US_POSIX, Gregorian calendar.
QString formattedDate(const QDateTime& date, const QString& icuPattern, const QTimeZone& timeZone = QTimeZone());

} // namespace TemplateEngine

} // namespace cindral
