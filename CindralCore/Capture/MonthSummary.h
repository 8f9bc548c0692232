#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>

namespace cindral {

// Statistics over the entries of a period.
struct MonthSummary {
    int entryCount = 0;
    int dayCount = 0;
    QStringList topTerms;
    // A part of the day such as "morning"; absent without entries.
    std::optional<QString> mostActiveTimeOfDay;
    std::optional<QDate> busiestDay;
    QString text;

    bool operator==(const MonthSummary&) const = default;
};

} // namespace cindral
