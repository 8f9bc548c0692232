#pragma once

#include "Foundation/RawValueEnum.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace cindral {

// The in-app diagnostics events: built with personal details removed and
// kept as a list capped to the newest ones. Pure functions; the caller owns
// the list.
namespace DiagnosticsLog {

enum class Level { error, warning, info };

struct Event {
    Level level = Level::info;
    QString category;
    // Already redacted when built by makeEvent.
    QString message;
    QDateTime timestamp;

    // "level", "category", "message" and "timestamp" (seconds since
    // 2001-01-01T00:00:00Z, as the events file has always held them).
    QJsonObject toJson() const;
    // Nothing when a key is missing, has the wrong type or the level is unknown.
    static std::optional<Event> fromJson(const QJsonObject& object);
    bool operator==(const Event&) const = default;
};

inline constexpr int defaultCap = 200;

// The category trimmed ("general" when that leaves nothing), the message redacted.
Event makeEvent(Level level, const QString& category, const QString& message, const QDateTime& now);
// Removes API keys, bearer tokens, e-mail addresses and home folder names.
QString redact(const QString& text);
// The list with the event at its end and only its newest `cap` events.
QList<Event> appended(QList<Event> events, const Event& event, int cap = defaultCap);

// Oldest first. Reading skips nothing: one unreadable event fails the whole list.
QJsonArray toJson(const QList<Event>& events);
std::optional<QList<Event>> fromJson(const QJsonArray& array);

} // namespace DiagnosticsLog

template <>
struct RawValues<DiagnosticsLog::Level> {
    using L = DiagnosticsLog::Level;
    static constexpr std::array table{std::pair{L::error, "error"}, std::pair{L::warning, "warning"},
                                      std::pair{L::info, "info"}};
};

} // namespace cindral
