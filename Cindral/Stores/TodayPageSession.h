#pragma once

#include <QDate>

#include <functional>
#include <optional>
#include <utility>

// The state behind the Today page. The store creates one at launch and
// keeps it for its own life.
class TodayPageSession {
public:
    TodayPageSession() = default;

    // A reminders refresh publishes only while the generation it started
    // with is still current.
    quint64 remindersGeneration() const { return m_remindersGeneration; }
    bool isRemindersGenerationCurrent(quint64 generation) const { return generation == m_remindersGeneration; }
    // The day the reminders on the page were loaded for.
    const std::optional<QDate>& remindersDay() const { return m_remindersDay; }
    void setRemindersDay(const std::optional<QDate>& day) { m_remindersDay = day; }
    // Stops the reminders refresh now running when the reminders go stale.
    void setRemindersRefreshCancel(std::function<void()> cancel) { m_remindersRefreshCancel = std::move(cancel); }

    // The reminders changed elsewhere: whatever is loaded or loading is stale.
    void invalidateReminders();

private:
    quint64 m_remindersGeneration = 0;
    std::optional<QDate> m_remindersDay;
    std::function<void()> m_remindersRefreshCancel;
};
