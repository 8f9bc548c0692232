#pragma once

#include "Foundation/AttributedText.h"

#include <QList>
#include <QString>

#include <optional>

namespace cindral::MarkdownAttributedText {

// One source line: inside a code fence (fence lines included), a thematic
// break, or content with its verbatim block prefix and inline body.
struct Line {
    enum class Kind { fence, literal, content };
    Kind kind = Kind::content;
    QString text;   // fence and literal lines
    QString prefix; // content: indentation, quote, list and task markers
    std::optional<int> headingLevel;
    QString body;   // content: the text carrying inline Markdown

    static Line fence(const QString& text) { return {Kind::fence, text, {}, std::nullopt, {}}; }
    static Line literal(const QString& text) { return {Kind::literal, text, {}, std::nullopt, {}}; }
    static Line content(const QString& prefix, std::optional<int> headingLevel, const QString& body)
    {
        return {Kind::content, {}, prefix, headingLevel, body};
    }
    bool operator==(const Line&) const = default;
};

// The lines of a note without its frontmatter.
QList<Line> classifiedLines(const QString& markdown);

// Headings become heading intents; emphasis, strong, code, strikethrough and
// links become run attributes; block markers stay plain text.
AttributedText attributedString(const QString& markdown);
// Writes runs back as Markdown, opening and closing styles only where they change.
QString markdown(const AttributedText& text);
// Markdown reduced to plain text: fence lines and thematic breaks dropped,
// block markers dropped, inline syntax removed.
QString plainText(const QString& markdown);

} // namespace cindral::MarkdownAttributedText
