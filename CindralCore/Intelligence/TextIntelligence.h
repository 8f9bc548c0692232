#pragma once

#include "Capture/EntryTag.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace cindral {

// The vocabulary of the offline analyses: content words (terms), the notes a
// text links to, concept keys under which differently written mentions of one
// thing meet, and rankings of concepts and terms. Regular expressions, a
// fixed stop-word list and counting only. A meeting note is read without its
// derived block and embedded transcript. Pure; any thread.
namespace TextIntelligence {

// 151 lower-case words that never count as terms.
const QSet<QString>& stopWords();

// Lower-cased, every run of characters other than a-z and 0-9 made one space,
// trimmed: "Project Atlas!" gives "project atlas", "Café" gives "caf".
QString conceptKey(const QString& text);

// Lower-case words of at least four characters, without digits and not stop
// words, in text order (repeats kept). Frontmatter, web addresses, code and
// table rows are left out.
QStringList terms(const QString& noteText);

// The names the wiki links and embeds of a note resolve by, in text order
// (repeats kept): "[[folder/Beta#h|x]]" gives "Beta". Attachments and the
// table-of-contents marker give nothing.
QStringList wikiLinkTargets(const QString& noteText);

// Concept keys of a text's link targets and terms, the empty key left out.
QSet<QString> conceptKeys(const QString& noteText);

// The most present concepts over several note texts, best first, as display
// names. A link counts 3 and a term 1, each key once per text; a concept
// ranks when it was linked or counted in at least two texts.
QStringList topConcepts(const QStringList& noteTexts, int limit);

// What the term ranking reads of a dated entry (a MarkdownEntry): its text
// and its tags.
struct TaggedText {
    QString text;
    QList<EntryTag> tags;
};

// The most frequent terms and tags over several entries, best first: every
// term occurrence counts 1 and every tag 2 (under its raw value, such as
// "follow-up"). A meeting note is read, and re-tagged, without its derived
// block and transcript.
QStringList topTerms(const QList<TaggedText>& entries, int limit);

// The same operations over any entry record with `text` (and `tags`), such
// as MarkdownEntry.
template <typename Entry>
QSet<QString> entryConceptKeys(const Entry& entry)
{
    return conceptKeys(entry.text);
}

template <typename Entry>
QStringList topConcepts(const QList<Entry>& entries, int limit)
{
    QStringList texts;
    texts.reserve(entries.size());
    for (const Entry& entry : entries)
        texts.append(entry.text);
    return topConcepts(texts, limit);
}

template <typename Entry>
QStringList topTerms(const QList<Entry>& entries, int limit)
{
    QList<TaggedText> tagged;
    tagged.reserve(entries.size());
    for (const Entry& entry : entries)
        tagged.append(TaggedText{entry.text, entry.tags});
    return topTerms(tagged, limit);
}

// True when a concept key is too short or made only of stop words.
bool isNoiseConcept(const QString& key);
// 0 to 8: how good a name is for showing a concept (spaces, capitals, length).
int displayQuality(const QString& displayName);

} // namespace TextIntelligence

} // namespace cindral
