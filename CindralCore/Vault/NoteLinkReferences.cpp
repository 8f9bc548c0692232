#include "Vault/NoteLinkReferences.h"

#include "Intelligence/TextIntelligence.h"
#include "Markdown/MarkdownLines.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <QCollator>
#include <QHash>
#include <QSet>

#include <algorithm>

namespace cindral::NoteLinkReferences {

namespace {

QStringList linkKeys(const NoteInput& note)
{
    QStringList keys;
    if (note.kind != VaultIndexEntryKind::note)
        return keys;
    QString name = note.path.mid(note.path.lastIndexOf(QLatin1Char('/')) + 1);
    if (const qsizetype dot = name.lastIndexOf(QLatin1Char('.')); dot > 0)
        name.truncate(dot);
    for (const QString& source : {name, note.title}) {
        const QString key = TextIntelligence::conceptKey(source);
        if (!key.isEmpty() && !keys.contains(key))
            keys.append(key);
    }
    return keys;
}

std::optional<std::pair<QString, int>> firstMention(const QString& content, const IcuRegex& pattern)
{
    static const auto wikiLink = IcuRegex::compile(QStringLiteral("\\[\\[[^\\]]*\\]\\]"));
    const QStringList lines = MarkdownLines::split(content);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines.at(i);
        const QString searched = wikiLink ? wikiLink->replaceAll(line, QStringLiteral("  ")) : line;
        if (!pattern.contains(searched))
            continue;
        const QString snippet = UnicodeText::prefixGraphemes(UnicodeText::trimmedWhitespace(line), 160);
        return std::make_pair(snippet, int(i + 1));
    }
    return std::nullopt;
}

void sortByTitle(QList<Reference>& references)
{
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(references.begin(), references.end(), [&](const Reference& a, const Reference& b) {
        return collator.compare(a.title, b.title) < 0;
    });
}

} // namespace

Result compute(const NoteInput& target, const QList<NoteInput>& corpus)
{
    Result result;
    const QStringList targetKeys = linkKeys(target);
    QSet<QString> backlinkPaths;
    QHash<QString, const NoteInput*> nameIndex;

    if (!corpus.isEmpty()) {
        for (const NoteInput& entry : corpus) {
            if (entry.path == target.path || targetKeys.isEmpty())
                continue;
            for (const QString& name : TextIntelligence::wikiLinkTargets(entry.content)) {
                if (targetKeys.contains(TextIntelligence::conceptKey(name))) {
                    result.backlinks.append({entry.path, entry.title, {}, 0, entry.kind});
                    backlinkPaths.insert(entry.path);
                    break;
                }
            }
        }
        for (const NoteInput& entry : corpus) {
            for (const QString& key : linkKeys(entry)) {
                if (!nameIndex.contains(key))
                    nameIndex.insert(key, &entry);
            }
        }
    }

    QSet<QString> outgoingPaths;
    for (const QString& name : TextIntelligence::wikiLinkTargets(target.content)) {
        const NoteInput* entry = nameIndex.value(TextIntelligence::conceptKey(name));
        if (!entry || entry->path == target.path || entry->kind != VaultIndexEntryKind::note
            || outgoingPaths.contains(entry->path))
            continue;
        outgoingPaths.insert(entry->path);
        result.outgoing.append({entry->path, entry->title, {}, 0, VaultIndexEntryKind::note});
    }

    if (!corpus.isEmpty() && UnicodeText::graphemeCount(UnicodeText::trimmedWhitespace(target.title)) >= 3) {
        const auto pattern = IcuRegex::compile(QStringLiteral("(?<![\\w])(?:") + IcuRegex::escapedPattern(target.title)
                                                   + QStringLiteral(")(?![\\w])"),
                                               IcuRegex::CaseInsensitive);
        if (pattern) {
            for (const NoteInput& entry : corpus) {
                if (entry.path == target.path || backlinkPaths.contains(entry.path))
                    continue;
                if (const auto mention = firstMention(entry.content, *pattern))
                    result.unlinkedMentions.append({entry.path, entry.title, mention->first, mention->second, entry.kind});
            }
        }
    }

    sortByTitle(result.backlinks);
    sortByTitle(result.outgoing);
    sortByTitle(result.unlinkedMentions);
    return result;
}

} // namespace cindral::NoteLinkReferences
