#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace cindral {

// One [[...]] link found in a note's text.
struct WikiLink {
    struct Range {
        qsizetype location = 0; // UTF-16 offset of the first "["
        qsizetype length = 0;   // up to and including the closing "]]"
        qsizetype end() const { return location + length; }
        bool operator==(const Range&) const = default;
    };

    QString target;      // between "[[" and the first "|", trimmed; keeps "#heading" and folders
    QString displayText; // the trimmed alias, or a copy of target
    Range range;         // the "!" of an embed lies outside it

    // The target up to its first "#", trimmed.
    QString noteName() const;

    bool operator==(const WikiLink&) const = default;
};

// The one reader and rewriter of wiki links: [[Note]], [[Note|shown]],
// [[Folder/Note#Heading]], [[Note#^block]] and embeds ![[...]].
namespace WikiLinkParser {

// Lower-case extensions that make a link target an attachment, not a note.
const QSet<QString>& attachmentExtensions();

// Links outside code spans, fenced blocks and table-of-contents marker lines.
QList<WikiLink> links(const QString& text);
// Distinct note names linked to (case-insensitively), in order of first use.
QStringList referencedNoteNames(const QString& text);
bool isAttachmentReference(const QString& target);
// The last "/" piece of a target: the key notes are looked up by.
QString resolutionName(const QString& target);
// Free text made safe as a link target: no brackets, "|", "#" or "^", single
// spaces, no folder part.
QString sanitizedNoteTarget(const QString& text);
// The text with every link to `oldBaseName` pointed at `newBaseName`, keeping
// folders, headings and aliases; nothing when no link changed. A change of
// letter case alone rewrites nothing.
std::optional<QString> rewritingLinks(const QString& text, const QString& oldBaseName, const QString& newBaseName);

} // namespace WikiLinkParser

} // namespace cindral
