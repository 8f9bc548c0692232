#pragma once

#include "Ask/EditHunk.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace cindral::EditDiff {

enum class LineOp { equal, remove, insert };

// The operations of a longest common subsequence of whole lines that turn
// oldLines into newLines (removals before insertions on ties). Lines compare
// under canonical equivalence unless `exactText`. A middle part of more than
// 4,000,000 line pairs is replaced whole instead of aligned.
std::vector<LineOp> lineOperations(const QStringList& oldLines, const QStringList& newLines, bool exactText = false);

// The differing stretches of two texts as hunks "h0", "h1", ... with up to
// `context` unchanged lines on each side. Line endings are not compared.
QList<EditHunk> hunks(const QString& original, const QString& proposed, int context);

// The original with only the approved hunks applied; an empty approved set
// returns the original byte for byte.
QString apply(const QString& original, const QList<EditHunk>& hunks, const QSet<QString>& approved);

} // namespace cindral::EditDiff
