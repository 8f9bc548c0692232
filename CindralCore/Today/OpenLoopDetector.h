#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace cindral {

// A line that says something is still to be done or is waiting.
struct OpenLoopMatch {
    QString title;      // the cleaned line, at most 180 characters
    int lineNumber = 0; // 1-based
    QString trigger;    // the phrase that was found, trimmed ("due " reads "due")

    bool operator==(const OpenLoopMatch&) const = default;
};

// Finds open loops ("todo: ask legal", "waiting on the quote", an unticked
// checkbox) with fixed English phrase lists. Pure; any thread.
namespace OpenLoopDetector {

// Matches in line order; lines inside "```" fences, negated lines ("no
// blockers"), bare labels ("## Open loops") and repeats of an earlier title
// are left out.
QList<OpenLoopMatch> matches(const QString& text);
int count(const QString& text);
// The same for the text's lines as MarkdownLines::split gives them.
QList<OpenLoopMatch> matches(const QStringList& lines);
int count(const QStringList& lines);

// Lower-cased alphanumeric runs joined by single spaces:
// "Follow-up: call Bob!" gives "follow up call bob".
QString wordKey(const QString& text);

} // namespace OpenLoopDetector

} // namespace cindral
