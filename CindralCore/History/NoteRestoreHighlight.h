#pragma once

#include <QList>
#include <QString>

namespace cindral::NoteRestoreHighlight {

// A place to mark in the restored text, in UTF-16 code units.
struct Range {
    qsizetype location = 0;
    qsizetype length = 0;
    bool operator==(const Range&) const = default;
};

struct Plan {
    QList<Range> ranges;
    int changedBlockCount = 0;
    bool isWholeNote = false;

    bool isEmpty() const { return changedBlockCount == 0; }
    // "whole note", "1 block", "3 blocks" or empty.
    QString detail() const;
    bool operator==(const Plan&) const = default;
};

// Where the restored text differs from what was there before.
Plan plan(const QString& previous, const QString& restored, int maximumRanges);

} // namespace cindral::NoteRestoreHighlight
