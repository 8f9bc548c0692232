#include "Notes/TemplateEngine.h"

#include "Capture/MomentDateFormat.h"

#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>

namespace cindral::TemplateEngine {

namespace {

icu::UnicodeString toIcu(const QString& s)
{
    return icu::UnicodeString(reinterpret_cast<const char16_t*>(s.utf16()), int32_t(s.size()));
}

QString fromIcu(const icu::UnicodeString& s)
{
    return QString(reinterpret_cast<const QChar*>(s.getBuffer()), s.length());
}

// Replaces every "{{name:FORMAT}}" whose closing "}}" exists. The search
// resumes after each inserted text, so a formatted date is never expanded
// again and a template cannot make the loop run forever.
QString expandFormatted(QString text, QLatin1StringView opener, const QDateTime& date, const QTimeZone& timeZone)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype start = text.indexOf(opener, from);
        if (start < 0)
            break;
        const qsizetype formatStart = start + opener.size();
        const qsizetype close = text.indexOf(QLatin1String("}}"), formatStart);
        if (close < 0)
            break;
        const QString format = text.mid(formatStart, close - formatStart);
        const QString formatted = formattedDate(date, icuFormat(format), timeZone);
        text.replace(start, close + 2 - start, formatted);
        from = start + formatted.size();
    }
    return text;
}

} // namespace

QString icuFormat(const QString& fromMoment)
{
    return MomentDateFormat::icuPattern(fromMoment);
}

QString formattedDate(const QDateTime& date, const QString& icuPattern, const QTimeZone& timeZone)
{
    if (icuPattern.isEmpty())
        return QString();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale locale("en_US_POSIX");
    icu::TimeZone* zone = timeZone.isValid() ? icu::TimeZone::createTimeZone(toIcu(QString::fromLatin1(timeZone.id())))
                                             : icu::TimeZone::createDefault();
    auto calendar = std::make_unique<icu::GregorianCalendar>(zone, locale, status);
    icu::SimpleDateFormat formatter(toIcu(icuPattern), locale, status);
    if (U_FAILURE(status))
        return QString();
    formatter.adoptCalendar(calendar.release());
    icu::UnicodeString out;
    icu::FieldPosition position;
    formatter.format(static_cast<UDate>(date.toMSecsSinceEpoch()), out, position, status);
    if (U_FAILURE(status))
        return QString();
    return fromIcu(out);
}

RenderedTemplate render(const QString& templateText, const QString& title, const QDateTime& date,
                        const QTimeZone& timeZone)
{
    QString text = expandFormatted(templateText, QLatin1StringView("{{date:"), date, timeZone);
    text = expandFormatted(text, QLatin1StringView("{{time:"), date, timeZone);
    if (text.contains(QLatin1String("{{date}}")))
        text.replace(QLatin1String("{{date}}"), formattedDate(date, QStringLiteral("yyyy-MM-dd"), timeZone));
    if (text.contains(QLatin1String("{{time}}")))
        text.replace(QLatin1String("{{time}}"), formattedDate(date, QStringLiteral("HH:mm"), timeZone));
    text.replace(QLatin1String("{{title}}"), title);

    RenderedTemplate result;
    const qsizetype cursor = text.indexOf(QLatin1String("{{cursor}}"));
    if (cursor >= 0) {
        result.cursorOffset = cursor;
        text.remove(QLatin1String("{{cursor}}"));
    }
    result.text = text;
    return result;
}

} // namespace cindral::TemplateEngine
