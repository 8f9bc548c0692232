#pragma once

#include "Ask/EditPlan.h"

#include <QList>
#include <QString>

#include <functional>

namespace cindral {

// Turns the wiki links of a vault that lead nowhere into a reviewable plan
// that creates one note per missing name, holding only a heading. Never
// changes an existing note. Names meet titles by an ASCII key.
namespace BrokenLinkFixPlan {

struct Note {
    QString relativePath;
    QString title;
    QString text;
    bool operator==(const Note&) const = default;
};

// Lower-cased, every character other than a-z, 0-9 and space a separator,
// runs of white space one space, trimmed.
QString normalizedKey(const QString& text);

// `fileID` gives the plan's identifier for a new note's vault-relative path.
EditPlan build(const QList<Note>& notes, const std::function<QString(const QString& relativePath)>& fileID);

} // namespace BrokenLinkFixPlan

} // namespace cindral
