#pragma once

#include "Ask/EditHunk.h"

#include <QList>
#include <QSet>
#include <QString>

namespace cindral::EditDiff {

// The differing stretches of two texts as hunks "h0", "h1", ... with up to
// `context` unchanged lines on each side. Line endings are not compared.
QList<EditHunk> hunks(const QString& original, const QString& proposed, int context);

// The original with only the approved hunks applied; an empty approved set
// returns the original byte for byte.
QString apply(const QString& original, const QList<EditHunk>& hunks, const QSet<QString>& approved);

} // namespace cindral::EditDiff
