#pragma once

#include <QString>

#include <optional>

namespace cindral::HTMLSanitizer {

// True when the text holds both an opening and a closing block tag
// (div, section, table, article, main, ul, ol, h1-h6).
bool looksLikeRenderableHTML(const QString& text);

// The HTML artefact of an answer: the first fenced html/svg block, or the
// answer without heading and bold-only lines; absent when it holds no block tags.
std::optional<QString> extractRenderableHTML(const QString& answer);

// Cleans HTML for a preview. The markup is tokenized as a browser would and
// rebuilt from allow-listed elements and attributes only; script URLs and
// remote resources are neutralised to "#". With allowExecutable, script
// elements and event-handler attributes are kept.
QString sanitize(const QString& html, bool allowExecutable);

// True while a streaming answer already shows an html/svg/xml fence, a
// doctype or an html/svg start tag.
bool containsRenderableArtifact(const QString& text);

// A complete, self-styled HTML document around the sanitised body.
QString renderDocument(const QString& bodyHTML, bool prefersDarkMode, bool allowExecutable);

} // namespace cindral::HTMLSanitizer
