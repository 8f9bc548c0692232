#pragma once

#include <QDateTime>
#include <QString>

namespace cindral {

// One manuscript of the vault, as the binder's home lists it.
struct ManuscriptSummary {
    QString url; // the plan note's file
    QString relativePath;
    QString title;
    int chapterCount = 0; // chapters not excluded from export
    QDateTime modified;   // invalid: the distant past

    bool operator==(const ManuscriptSummary&) const = default;
};

} // namespace cindral
