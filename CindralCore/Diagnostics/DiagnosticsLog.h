#pragma once

#include "Foundation/RawValueEnum.h"

#include <QDateTime>
#include <QString>

namespace cindral {

// The application's diagnostics events: what went wrong or was noted, by area.
namespace DiagnosticsLog {

enum class Level { error, warning, info };

struct Event {
    Level level = Level::info;
    QString category;
    QString message;
    QDateTime timestamp;

    bool operator==(const Event&) const = default;
};

// The most events kept.
inline constexpr int defaultCap = 200;

} // namespace DiagnosticsLog

template <>
struct RawValues<DiagnosticsLog::Level> {
    static constexpr std::array<std::pair<DiagnosticsLog::Level, const char*>, 3> table{{
        {DiagnosticsLog::Level::error, "error"},
        {DiagnosticsLog::Level::warning, "warning"},
        {DiagnosticsLog::Level::info, "info"},
    }};
};

} // namespace cindral
