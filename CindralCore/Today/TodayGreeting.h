#pragma once

#include <QString>

#include <optional>

namespace cindral::TodayGreeting {

// "Good morning" before noon, "Good afternoon" before 18:00, "Good evening"
// after; with a usable name (trimmed, not empty, at most 80 characters)
// ", " and the name follow.
QString text(int hour, const std::optional<QString>& name);

} // namespace cindral::TodayGreeting
