#include "Diagnostics/DiagnosticsLog.h"

#include "Platform/UnicodeText.h"

#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>

namespace cindral::DiagnosticsLog {

namespace {

// The reference date of the events file's timestamps.
const QDateTime& referenceDate()
{
    static const QDateTime date(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC);
    return date;
}

} // namespace

QJsonObject Event::toJson() const
{
    const double seconds = double(referenceDate().msecsTo(timestamp)) / 1000.0;
    return QJsonObject{
        {QStringLiteral("level"), rawValue(level)},
        {QStringLiteral("category"), category},
        {QStringLiteral("message"), message},
        {QStringLiteral("timestamp"), seconds},
    };
}

std::optional<Event> Event::fromJson(const QJsonObject& object)
{
    const QJsonValue level = object.value(QStringLiteral("level"));
    const QJsonValue category = object.value(QStringLiteral("category"));
    const QJsonValue message = object.value(QStringLiteral("message"));
    const QJsonValue timestamp = object.value(QStringLiteral("timestamp"));
    if (!level.isString() || !category.isString() || !message.isString() || !timestamp.isDouble())
        return std::nullopt;
    const std::optional<Level> parsed = fromRawValue<Level>(level.toString());
    if (!parsed)
        return std::nullopt;
    return Event{*parsed, category.toString(), message.toString(),
                 referenceDate().addMSecs(qint64(timestamp.toDouble() * 1000.0))};
}

Event makeEvent(Level level, const QString& category, const QString& message, const QDateTime& now)
{
    QString trimmed = UnicodeText::trimmedWhitespaceAndNewlines(category);
    if (trimmed.isEmpty())
        trimmed = QStringLiteral("general");
    return Event{level, trimmed, redact(message), now};
}

QString redact(const QString& text)
{
    // In this order: an account folder that looks like an address becomes
    // "<email>" first and then goes with its folder.
    static const std::array<std::pair<QRegularExpression, QString>, 4> rules{{
        {QRegularExpression(QStringLiteral("\\bsk-[A-Za-z0-9_-]{6,}")), QStringLiteral("<api-key>")},
        {QRegularExpression(QStringLiteral("(?i)\\bbearer\\s+[A-Za-z0-9._\\-]{8,}")), QStringLiteral("Bearer <token>")},
        {QRegularExpression(QStringLiteral("[A-Za-z0-9._%+\\-]+@[A-Za-z0-9.\\-]+\\.[A-Za-z]{2,}")), QStringLiteral("<email>")},
        {QRegularExpression(QStringLiteral("/Users/[^/\\s]+/")), QStringLiteral("~/")},
    }};
    QString result = text;
    for (const auto& [pattern, replacement] : rules)
        result.replace(pattern, replacement);
    return result;
}

QList<Event> appended(QList<Event> events, const Event& event, int cap)
{
    events.append(event);
    const qsizetype keep = std::max(cap, 0);
    if (events.size() > keep)
        events.remove(0, events.size() - keep);
    return events;
}

QJsonArray toJson(const QList<Event>& events)
{
    QJsonArray array;
    for (const Event& event : events)
        array.append(event.toJson());
    return array;
}

std::optional<QList<Event>> fromJson(const QJsonArray& array)
{
    QList<Event> events;
    events.reserve(array.size());
    for (const QJsonValue& value : array) {
        std::optional<Event> event = value.isObject() ? Event::fromJson(value.toObject()) : std::nullopt;
        if (!event)
            return std::nullopt;
        events.append(std::move(*event));
    }
    return events;
}

} // namespace cindral::DiagnosticsLog
