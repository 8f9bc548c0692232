#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cindral {

// Which frontmatter keys a vault's notes use, in how many notes, and which
// values occur under each key (most frequent first), for completing
// properties in the editor. It reads blocks more leniently than
// FrontmatterParser (no line limit, unclosed blocks count) and keeps every
// value as a plain string. Pure; any thread.
namespace FrontmatterVocabulary {

struct Entry {
    QString key;         // letters of the first occurrence
    int count = 0;       // notes that have the key at least once
    QStringList values;  // distinct non-empty values, most frequent first
    bool operator==(const Entry&) const = default;
};

struct Pair {
    QString key;
    QStringList values;
    bool operator==(const Pair&) const = default;
};

// The key/value pairs of one note's leading block, in file order.
QList<Pair> properties(const QString& text);
// Entries ordered by note count, then by key (case-insensitive, current locale).
QList<Entry> build(const QStringList& texts);

} // namespace FrontmatterVocabulary

} // namespace cindral
