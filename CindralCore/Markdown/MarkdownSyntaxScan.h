#pragma once

#include "Markdown/TextRange.h"

#include <QList>
#include <QString>

namespace cindral::MarkdownSyntaxScan {

// One match of a fixed pattern: the whole match and its first group.
struct Match {
    TextRange range;
    TextRange group;
    bool operator==(const Match&) const = default;
};

// Linear scanners giving exactly the non-overlapping matches, in text order,
// of ICU patterns whose regex search turns quadratic on long runs of openers
// without a closer ("[[[[...", "\[\[\[...").

// "!?\[\[([^\]\n]+)\]\]" (wiki links and embeds)
QList<Match> wikiLinks(const QString& text);
// "\[\^([^\]\s]+)\]" (footnote references)
QList<Match> footnoteReferences(const QString& text);
// "\\\[([\s\S]*?)\\\]" (display mathematics in backslash brackets)
QList<Match> bracketMath(const QString& text);
// "\\\(([^\n]*?)\\\)" (inline mathematics in backslash parentheses)
QList<Match> parenthesisMath(const QString& text);

} // namespace cindral::MarkdownSyntaxScan
