#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace cindral {

// The headings of a note, found by scanning its lines (no syntax tree), with
// the UTF-16 range of each heading's line so that the editor can jump to it.
namespace DocumentOutline {

struct Heading {
    std::int64_t id = 0;          // position in the returned list
    std::int64_t level = 1;       // 1 to 6
    QString title;                // cleaned heading text, never empty
    std::int64_t lineNumber = 0;  // 1-based line holding the heading text
    std::int64_t utf16Location = 0;
    std::int64_t utf16Length = 0; // the line without its terminator
    bool operator==(const Heading&) const = default;
};

QList<Heading> headings(const QString& text);

} // namespace DocumentOutline

} // namespace cindral
