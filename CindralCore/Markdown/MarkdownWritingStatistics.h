#pragma once

#include "Markdown/MarkdownLiteralRanges.h"

#include <QString>

#include <functional>
#include <optional>

namespace cindral::MarkdownWritingStatistics {

// A cancellation predicate. Parses may run on a deep-stack thread while the
// caller waits, so it must be safe to call from any thread.
using CancelPredicate = std::function<bool()>;

// Words of a note as a reader sees them: frontmatter, code blocks, markup,
// link destinations, images, mathematics, footnote references, embeds and
// table-of-contents markers add nothing; every CJK character is one word.
qsizetype wordCount(const QString& text);
// The same count, or absent when `shouldCancel` answered true.
std::optional<qsizetype> wordCount(const QString& text, const CancelPredicate& shouldCancel);

// The text after its frontmatter with the syntax the parser does not know
// turned into plain text: mathematics and embeds become a space, wiki links
// their display text, footnote references and table-of-contents markers
// nothing, highlights their text. Code, HTML, images, autolinks and link
// destinations are left alone. When cancelled, the body comes back unrewritten.
QString rewritingExtendedSyntax(const QString& text, const CancelPredicate& shouldCancel = {});

// The readable text of Markdown, block by block on lines of their own.
// Absent when `shouldCancel` answered true.
std::optional<QString> plainWritingText(const QString& markdown, bool includingHeadings, bool includingCodeBlocks,
                                        const CancelPredicate& shouldCancel = {});

// Matches of the word pattern
// "[\p{L}\p{N}][\p{L}\p{M}\p{N}]*(?:['’_-][\p{L}\p{N}][\p{L}\p{M}\p{N}]*)*" in the text.
qsizetype wordPatternMatchCount(const QString& text);

// True for CJK ideographs, kana and Hangul (each counts as a word).
bool isCJKScalar(char32_t c);

namespace Testing {
// Parses for literal ranges even where a scan of the text shows the parser
// can find none, to compare both ways.
void alwaysParseForLiteralRanges(bool always);
}

} // namespace cindral::MarkdownWritingStatistics
