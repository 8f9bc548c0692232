#pragma once

#include "Markdown/TextRange.h"

#include <QHash>
#include <QList>
#include <QString>

namespace cindral {

// Rewrites the relative link destinations of a note's text (links, images,
// reference definitions, attachment embeds) so that they reach the same files
// from another folder, for one move within one vault. Only destinations
// change; frontmatter, note wiki links, link texts and anchors never do.
// Writes nothing. Not safe to share between threads (it caches).
class MarkdownFileRelocation {
public:
    struct Replacement {
        TextRange range; // of the destination in the input text (UTF-16)
        QString text;    // the destination written in its place
        bool operator==(const Replacement&) const = default;
    };

    struct Result {
        QString text;
        QList<Replacement> replacements; // ascending by location
        // Carries a range of the input text over to `text`.
        TextRange mapping(const TextRange& range) const;
        bool operator==(const Result&) const = default;
    };

    // `sourceMoves`: the note at `source` itself moves to `destination`, so
    // links to itself follow it.
    MarkdownFileRelocation(const QString& source, const QString& destination, const QString& vault, bool sourceMoves);

    const QString& source() const { return m_source; }
    const QString& destination() const { return m_destination; }

    Result rewrite(const QString& text);

private:
    QString relocatedTarget(const QString& target);

    QString m_source;
    QString m_destination;
    QString m_vault;
    bool m_sourceMoves = false;
    QHash<QString, QString> m_targets;
    QHash<QString, Result> m_rewrittenDocuments;
};

} // namespace cindral
