#pragma once

#include <QDateTime>

#include <functional>

namespace cindral {

// The time the Today page reads: the system's, or a fixed instant for UI tests.
class TodayAttentionClock {
public:
    virtual ~TodayAttentionClock() = default;
    virtual QDateTime now() const = 0;
};

// The system clock, or whatever clock the owner hands in (tests).
class SystemTodayAttentionClock : public TodayAttentionClock {
public:
    explicit SystemTodayAttentionClock(std::function<QDateTime()> clock = {})
        : m_clock(std::move(clock))
    {
    }
    QDateTime now() const override { return m_clock ? m_clock() : QDateTime::currentDateTimeUtc(); }

private:
    std::function<QDateTime()> m_clock;
};

class FixedTodayAttentionClock : public TodayAttentionClock {
public:
    explicit FixedTodayAttentionClock(QDateTime date)
        : m_date(std::move(date))
    {
    }
    QDateTime now() const override { return m_date; }

private:
    QDateTime m_date;
};

} // namespace cindral
