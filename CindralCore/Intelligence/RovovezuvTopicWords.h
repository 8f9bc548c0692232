#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

namespace cindral {

// Shared text knowledge of the Rovovezuv topic analysis: the word sets that
// weed out topic candidates, a substring test that answers from UTF-8 bytes
// where it can, and the grouping of plural topic keys under their singular.
// Everything here is pure and may be called from any thread.
namespace RovovezuvTopicWords {

// Words too general to stand as a topic on their own unless the notes use
// them as a name (587 lower-case words).
const QSet<QString>& genericTopicWords();
// Weekday and month names, their abbreviations and a few relative day words.
const QSet<QString>& calendarTopicWords();

// Whether a candidate topic key survives the two word-set passes. Only
// single-word keys are looked up. A generic word stays when the notes use it
// as a name: in at least two notes never in lower case (notesWithoutLowercase),
// four times as many as notes where it is lower case (notesWithLowercase), and
// at least two of those in a name position (notesAsName).
bool keepsTopicKey(const QString& key, int notesWithoutLowercase, int notesWithLowercase, int notesAsName);

// True when the UTF-8 form holds ";" "K" or "`": the only ASCII characters to
// which a non-ASCII character (U+037E, U+212A, U+1FEF) is canonically equivalent.
bool containsCanonicalASCIITarget(const QString& text);

// Case-sensitive substring test under canonical equivalence. The bytes settle
// the common case (ASCII needles over ASCII text); only where they cannot is
// the Unicode-aware search run.
bool fastContains(const QString& needle, const QString& text);

// Groups names under their singular (singularizedPhrase) when that singular
// is itself a known name, otherwise under the name itself. Every name lands in
// exactly one group; order within a group follows the set's iteration order.
QHash<QString, QStringList> singularGroups(const QSet<QString>& names, const QSet<QString>& known);

} // namespace RovovezuvTopicWords

} // namespace cindral
