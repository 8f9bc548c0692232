#pragma once

#include "Markdown/TextRange.h"

#include <QList>
#include <QString>

#include <functional>

namespace cindral {

// Finds where a Markdown note points at other files or notes (inline links and
// images, reference definitions, wiki links) while passing over code (fences,
// indented blocks, code spans), HTML comments and raw pre, code, script, style
// and textarea elements.
namespace MarkdownLinkScanner {

struct Segment {
    QString text;
    QString terminator;
    bool operator==(const Segment&) const = default;
};

struct Occurrence {
    TextRange range;  // of `target` in the text
    QString target;   // destination, attachment target, or a note wiki link's inner text
    bool isWikiLink = false;
    bool operator==(const Occurrence&) const = default;
};

struct Recording {
    QList<Occurrence> occurrences; // in text order
    QList<TextRange> protectedRanges;
};

// Blank lines, fence lines and indented lines stand alone; other consecutive
// lines are grouped into one segment with an empty terminator.
QList<Segment> paragraphSegments(const QString& text);

// Every link target and protected range of the text.
Recording record(const QString& text);

// Hands the inner text of each note wiki link to `wikiLink` and puts a changed
// result in its place. Links in code, comments, raw HTML, formulas and on
// table-of-contents marker lines are left alone.
QString qualifyingWikiLinks(const QString& text, const std::function<QString(const QString&)>& wikiLink);

} // namespace MarkdownLinkScanner

} // namespace cindral
