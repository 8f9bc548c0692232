#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace cindral {

// One open timing interval of a measurement (a signpost interval where the
// platform has them). Ending it twice keeps the first end.
class TarvelPerformanceInterval {
public:
    TarvelPerformanceInterval(QString name, QDateTime start) : m_name(std::move(name)), m_start(std::move(start)) {}

    const QString& name() const { return m_name; }
    const QDateTime& start() const { return m_start; }
    const std::optional<QDateTime>& endedAt() const { return m_endedAt; }
    bool isEnded() const { return m_endedAt.has_value(); }

    void end(const QDateTime& now)
    {
        if (!m_endedAt)
            m_endedAt = now;
    }

    bool operator==(const TarvelPerformanceInterval&) const = default;

private:
    QString m_name;
    QDateTime m_start;
    std::optional<QDateTime> m_endedAt;
};

} // namespace cindral
