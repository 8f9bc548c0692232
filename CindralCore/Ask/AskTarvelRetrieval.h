#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace cindral {

// Picks the captured entries relevant to an Ask question without an index
// or a model; pure, any thread.
namespace AskTarvelRetrieval {

// Words that never count when scoring entries ("the", "note", "when", ...).
const QSet<QString>& stopWords();

// The question's words for scoring, in text order with repeats: lower-cased,
// split at every character that is not a letter, mark or number, keeping
// pieces of at least 3 characters that are no stop words.
QStringList searchTerms(const QString& text);

} // namespace AskTarvelRetrieval

} // namespace cindral
