#pragma once

#include <QList>
#include <QString>

namespace cindral {

struct HTMLAttribute {
    QString name;     // lower-cased
    QString value;    // character references decoded, as a browser reads it
    QString rawValue; // exactly as written between the quotes
    bool hasValue = false;
    bool operator==(const HTMLAttribute&) const = default;
};

struct HTMLToken {
    enum class Kind { Text, StartTag, EndTag, Comment, Doctype };
    Kind kind = Kind::Text;
    // Text: the source text, references not decoded. Comment and Doctype:
    // what stands between the delimiters.
    QString text;
    QString name; // lower-cased tag name
    QList<HTMLAttribute> attributes;
    bool selfClosing = false;
    // For text inside a raw-text element (script, style, title, ...): that
    // element's name; empty for ordinary text.
    QString rawTextElement;
    qsizetype position = 0; // UTF-16 range of the token in the source
    qsizetype length = 0;

    const HTMLAttribute* attribute(const QString& lowerName) const;
};

// A forgiving tokenizer that draws tag boundaries where a browser does:
// quoted values may hold ">", "/" separates attributes ("<img/onerror=...>"),
// comments, doctypes and the bodies of raw-text elements are recognised.
// It builds no tree and never fails.
namespace HTMLTokenizer {

enum class RawText {
    browser,            // every element a browser reads as raw text
    scriptAndStyleOnly, // other content is read as markup
};

QList<HTMLToken> tokenize(const QString& html, RawText rawText = RawText::browser);

// True for the elements whose content a browser reads as raw text.
bool isRawTextElement(const QString& lowerName);
// True for void elements (no content, no end tag).
bool isVoidElement(const QString& lowerName);

} // namespace HTMLTokenizer

} // namespace cindral
