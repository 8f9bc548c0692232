#pragma once

#include "Markdown/TextRange.h"

#include <QString>

#include <optional>

namespace cindral {

// Prepares note text for analysis: text the application wrote itself (a
// meeting note's transcript and derived block, the Today ledger sections of a
// daily note) is overwritten with spaces line by line, so that every line,
// terminator and UTF-16 offset of the result is the note's own. Pure; any thread.
namespace IntelligenceCorpus {

// The line-stable analysis text of a note: meeting transcript and derived
// block blanked, then the managed Today sections when the note has any.
QString lineStable(const QString& noteText);

// The text with the app-written Today text blanked: "## Tarvel Today" and
// "## Today Brief" sections whole, and ledger lines (focus, deferrals, drops,
// links to notes, closed-day records) inside "## Today". The input itself
// when nothing was blanked.
QString blankingTarvelManagedSections(const QString& text);

// The UTF-16 range from the start of an old "## Today Brief" heading line to
// the start of the next level 1 or 2 heading of another title (or the end of
// the text); absent when the note has no such section.
std::optional<TextRange> legacyTodayBriefRange(const QString& text);

} // namespace IntelligenceCorpus

} // namespace cindral
