#pragma once

#include <QDateTime>

namespace cindral {

// The clock Today features read, so that a launch can fix the day they see.
class TodayAttentionClock {
public:
    virtual ~TodayAttentionClock() = default;
    virtual QDateTime now() const = 0;
};

// The system clock.
class SystemTodayAttentionClock final : public TodayAttentionClock {
public:
    QDateTime now() const override { return QDateTime::currentDateTimeUtc(); }
};

// Always the same instant.
class FixedTodayAttentionClock final : public TodayAttentionClock {
public:
    explicit FixedTodayAttentionClock(QDateTime date)
        : date(std::move(date))
    {
    }
    QDateTime now() const override { return date; }

    const QDateTime date;
};

} // namespace cindral
