#include "Vault/WikiLinkParser.h"

#include "Markdown/MarkdownLines.h"
#include "Markdown/MarkdownTableOfContents.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <algorithm>
#include <utility>

namespace cindral {

namespace {

using Region = std::pair<qsizetype, qsizetype>; // [begin, end)

QString trimmed(const QString& text)
{
    return UnicodeText::trimmedWhitespace(text);
}

bool isFenceLine(const QString& line)
{
    const QString content = trimmed(line);
    return content.startsWith(QLatin1String("```")) || content.startsWith(QLatin1String("~~~"));
}

QList<Region> fencedBlocks(const QString& text)
{
    QList<Region> result;
    if (!text.contains(QLatin1String("```")) && !text.contains(QLatin1String("~~~")))
        return result;
    const QList<MarkdownLines::Line> lines = MarkdownLines::keepingTerminators(text);
    qsizetype offset = 0;
    qsizetype openedAt = -1;
    for (const MarkdownLines::Line& line : lines) {
        const qsizetype start = offset;
        offset += line.text.size() + line.terminator.size();
        if (!isFenceLine(line.text))
            continue;
        if (openedAt < 0) {
            openedAt = start;
        } else {
            result.append({openedAt, offset});
            openedAt = -1;
        }
    }
    if (openedAt >= 0)
        result.append({openedAt, text.size()});
    return result;
}

QList<Region> excludedRegions(const QString& text)
{
    QList<Region> regions;
    for (const TextRange& marker : MarkdownTableOfContents::ranges(text))
        regions.append({marker.location, marker.end()});
    regions.append(fencedBlocks(text));
    static const auto codeSpan = IcuRegex::compile(QStringLiteral("`[^`\\n]*`"));
    if (codeSpan && text.contains(QLatin1Char('`'))) {
        for (const RegexMatch& match : codeSpan->allMatches(text))
            regions.append({match.location(), match.end()});
    }
    std::sort(regions.begin(), regions.end());
    // Merge so that one binary search answers each overlap question.
    QList<Region> merged;
    for (const Region& region : regions) {
        if (region.second <= region.first)
            continue;
        if (!merged.isEmpty() && region.first <= merged.last().second)
            merged.last().second = std::max(merged.last().second, region.second);
        else
            merged.append(region);
    }
    return merged;
}

bool overlaps(const QList<Region>& merged, qsizetype begin, qsizetype end)
{
    // The first region ending after `begin` is the only one that can overlap.
    auto it = std::upper_bound(merged.begin(), merged.end(), begin,
                               [](qsizetype value, const Region& r) { return value < r.second; });
    return it != merged.end() && it->first < end;
}

bool equalIgnoringCase(const QString& a, const QString& b)
{
    return UnicodeText::canonicallyEqual(UnicodeText::lowercased(a), UnicodeText::lowercased(b));
}

// Path-text rules: a trailing "/" is ignored; "/" alone stays "/".
QString lastPathComponent(const QString& path)
{
    QString text = path;
    while (text.size() > 1 && text.endsWith(QLatin1Char('/')))
        text.chop(1);
    if (text == QLatin1String("/"))
        return text;
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    return slash >= 0 ? text.mid(slash + 1) : text;
}

QString deletingLastPathComponent(const QString& path)
{
    QString text = path;
    while (text.size() > 1 && text.endsWith(QLatin1Char('/')))
        text.chop(1);
    const qsizetype slash = text.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return {};
    if (slash == 0)
        return QStringLiteral("/");
    return text.left(slash);
}

std::optional<QString> rewrittenInside(const QString& inside, const QString& oldName, const QString& newName)
{
    const qsizetype bar = inside.indexOf(QLatin1Char('|'));
    const QString linkPart = bar >= 0 ? inside.left(bar) : inside;
    qsizetype cut = -1;
    for (qsizetype i = 0; i < linkPart.size(); ++i) {
        if (linkPart.at(i) == QLatin1Char('#') || linkPart.at(i) == QLatin1Char('^')) {
            cut = i;
            break;
        }
    }
    const QString base = trimmed(cut >= 0 ? linkPart.left(cut) : linkPart);
    if (!equalIgnoringCase(lastPathComponent(base), oldName))
        return std::nullopt;
    const QString folder = deletingLastPathComponent(base);
    QString result;
    if (folder.isEmpty())
        result = newName;
    else if (folder.endsWith(QLatin1Char('/')))
        result = folder + newName;
    else
        result = folder + QLatin1Char('/') + newName;
    if (cut >= 0)
        result += linkPart.mid(cut);
    if (bar >= 0)
        result += inside.mid(bar);
    return result;
}

} // namespace

QString WikiLink::noteName() const
{
    const qsizetype hash = target.indexOf(QLatin1Char('#'));
    return hash >= 0 ? trimmed(target.left(hash)) : target;
}

namespace WikiLinkParser {

const QSet<QString>& attachmentExtensions()
{
    static const QSet<QString> extensions = [] {
        QSet<QString> set;
        for (const char* ext : {"png", "jpg", "jpeg", "gif", "webp", "bmp", "svg", "tiff", "tif", "heic", "heif",
                                "avif", "ico", "pdf", "docx", "doc", "mp4", "mov", "m4v", "webm", "avi", "mkv",
                                "mp3", "wav", "m4a", "aac", "ogg", "flac", "zip", "canvas", "excalidraw", "pptx",
                                "ppt", "key", "pages", "numbers", "xlsx", "csv", "rtf"})
            set.insert(QString::fromLatin1(ext));
        return set;
    }();
    return extensions;
}

QList<WikiLink> links(const QString& text)
{
    QList<WikiLink> result;
    if (!text.contains(QLatin1String("[[")))
        return result;
    static const auto reading = IcuRegex::compile(QStringLiteral("\\[\\[([^\\]\\|\\[]+)(?:\\|([^\\]\\[]+))?\\]\\]"));
    if (!reading)
        return result;
    const QList<Region> excluded = excludedRegions(text);
    for (const RegexMatch& match : reading->allMatches(text)) {
        if (overlaps(excluded, match.location(), match.end()))
            continue;
        WikiLink link;
        link.target = trimmed(match.captured(text, 1));
        if (link.target.isEmpty())
            continue;
        const QString display = match.hasGroup(2) ? trimmed(match.captured(text, 2)) : QString();
        link.displayText = display.isEmpty() ? link.target : display;
        link.range = {match.location(), match.length()};
        result.append(link);
    }
    return result;
}

QStringList referencedNoteNames(const QString& text)
{
    QStringList names;
    QSet<QString> seen;
    for (const WikiLink& link : links(text)) {
        const QString name = link.noteName();
        if (name.isEmpty() || isAttachmentReference(name))
            continue;
        const QString key = UnicodeText::nfc(UnicodeText::lowercased(name));
        if (seen.contains(key))
            continue;
        seen.insert(key);
        names.append(name);
    }
    return names;
}

bool isAttachmentReference(const QString& target)
{
    const qsizetype bar = target.indexOf(QLatin1Char('|'));
    const QString part = bar >= 0 ? target.left(bar) : target;
    const qsizetype dot = part.lastIndexOf(QLatin1Char('.'));
    if (dot < 0 || dot == part.size() - 1)
        return false;
    return attachmentExtensions().contains(UnicodeText::lowercased(part.mid(dot + 1)));
}

QString resolutionName(const QString& target)
{
    const QStringList pieces = target.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return trimmed(pieces.isEmpty() ? target : pieces.last());
}

QString sanitizedNoteTarget(const QString& text)
{
    QString cleaned = text;
    cleaned.remove(QLatin1String("[["));
    cleaned.remove(QLatin1String("]]"));
    for (QChar& c : cleaned) {
        if (c == QLatin1Char('|') || c == QLatin1Char('#') || c == QLatin1Char('^'))
            c = QLatin1Char(' ');
    }
    QStringList pieces;
    QString current;
    for (const QChar c : std::as_const(cleaned)) {
        if (UnicodeText::isWhitespaceOrNewline(c.unicode())) {
            if (!current.isEmpty())
                pieces.append(std::exchange(current, QString()));
        } else {
            current.append(c);
        }
    }
    if (!current.isEmpty())
        pieces.append(current);
    return resolutionName(pieces.join(QLatin1Char(' ')));
}

std::optional<QString> rewritingLinks(const QString& text, const QString& oldBaseName, const QString& newBaseName)
{
    if (equalIgnoringCase(oldBaseName, newBaseName))
        return std::nullopt;
    static const auto rewriting = IcuRegex::compile(QStringLiteral("(!?)\\[\\[([^\\]\\n]+)\\]\\]"));
    if (!rewriting || !text.contains(QLatin1String("[[")))
        return std::nullopt;
    QString result;
    qsizetype copied = 0;
    bool changed = false;
    for (const RegexMatch& match : rewriting->allMatches(text)) {
        const std::optional<QString> inside = rewrittenInside(match.captured(text, 2), oldBaseName, newBaseName);
        if (!inside)
            continue;
        result += QStringView(text).mid(copied, match.location() - copied);
        result += match.captured(text, 1) + QLatin1String("[[") + *inside + QLatin1String("]]");
        copied = match.end();
        changed = true;
    }
    if (!changed)
        return std::nullopt;
    result += QStringView(text).mid(copied);
    return result;
}

} // namespace WikiLinkParser

} // namespace cindral
