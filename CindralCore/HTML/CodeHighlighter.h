#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace cindral::CodeHighlighter {

enum class TokenKind { comment, doctype, punctuation, tagName, attributeName, attributeValue };

QString toString(TokenKind kind);
std::optional<TokenKind> tokenKindFromString(const QString& raw);

struct Token {
    qsizetype location = 0; // UTF-16 units of the scanned text
    qsizetype length = 0;
    TokenKind kind = TokenKind::punctuation;
    bool operator==(const Token&) const = default;
};

// Syntax tokens of HTML source for colouring, in text order and never
// overlapping. A forgiving single pass: unknown text simply gets no token,
// and the bodies of script and style elements are skipped.
QList<Token> htmlTokens(const QString& text);

} // namespace cindral::CodeHighlighter
