#pragma once

#include <QString>
#include <QStringList>

namespace cindral {

// A retrospective of a period's entries: what recurred, what is still open,
// and the text written for it.
struct MonthlyRetrospective {
    QStringList themes;
    QStringList actionableLoops;
    QString moodAndEnergyPulse;
    QStringList decisions;
    QStringList unresolvedQuestions;
    QStringList evidence;
    QString text;

    bool operator==(const MonthlyRetrospective&) const = default;
};

} // namespace cindral
