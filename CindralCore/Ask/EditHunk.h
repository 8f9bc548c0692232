#pragma once

#include <QString>
#include <QStringList>

namespace cindral {

// One line-based change; lines are held without their terminators.
struct EditHunk {
    QString id;
    qsizetype oldStart = 0;
    QStringList removed;
    QStringList added;
    QStringList contextBefore;
    QStringList contextAfter;
    // The terminator each added line had in the proposed text ("" for a last
    // line without one); missing entries count as having had one.
    QStringList addedTerminators;
    bool operator==(const EditHunk&) const = default;
};

} // namespace cindral
