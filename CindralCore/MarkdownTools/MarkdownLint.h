#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

namespace cindral {

// Advisory checks of one note, line by line, for the editor's lint popover:
// images without alt text, empty links, bare URLs, wiki links to missing
// notes and heading structure. Never changes the text. Pure; any thread.
namespace MarkdownLint {

enum class Severity {
    warning,
    error,
};

QString toString(Severity severity);
std::optional<Severity> severityFromString(const QString& text);

struct Issue {
    std::int64_t id = 0; // position in the returned list
    QString rule;
    QString message;
    Severity severity = Severity::warning;
    std::int64_t lineNumber = 0;    // 1-based
    std::int64_t utf16Location = 0; // start of the line in the whole text
    std::int64_t utf16Length = 0;   // the line without its terminator
    bool operator==(const Issue&) const = default;
};

// `knownLinkKeys` are the link keys (TextIntelligence::conceptKey) of every
// note a wiki link may name; when empty, wiki links are not checked.
QList<Issue> lint(const QString& text, const QSet<QString>& knownLinkKeys);

} // namespace MarkdownLint

} // namespace cindral
