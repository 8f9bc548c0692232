#include "Vault/VaultNoteLinkResolver.h"

#include "Platform/UnicodeText.h"
#include "Vault/WikiLinkParser.h"

namespace cindral::VaultNoteLinkResolver {

namespace {

QString trimmed(const QString& text)
{
    return UnicodeText::trimmedWhitespaceAndNewlines(text);
}

QString removingNoteExtension(const QString& text)
{
    const QString lower = UnicodeText::lowercased(text);
    if (lower.endsWith(QLatin1String(".md")))
        return text.left(text.size() - 3);
    if (lower.endsWith(QLatin1String(".markdown")))
        return text.left(text.size() - 9);
    return text;
}

// Canonically composed and lower-cased, so that plain == is the comparison.
QString key(const QString& text)
{
    return UnicodeText::nfc(UnicodeText::lowercased(trimmed(text)));
}

QString parentFolder(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? QString() : path.left(slash);
}

qsizetype componentCount(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts).size();
}

std::optional<QString> choose(const QList<const Candidate*>& matches, const std::optional<QString>& from)
{
    if (matches.isEmpty())
        return std::nullopt;
    std::optional<QString> sourceFolder;
    if (from)
        sourceFolder = key(parentFolder(*from));
    auto inSource = [&](const Candidate* c) {
        return sourceFolder && key(parentFolder(c->relativePath)) == *sourceFolder;
    };
    const Candidate* best = matches.first();
    for (qsizetype i = 1; i < matches.size(); ++i) {
        const Candidate* c = matches.at(i);
        const bool cIn = inSource(c);
        const bool bestIn = inSource(best);
        if (cIn != bestIn) {
            if (cIn)
                best = c;
            continue;
        }
        const qsizetype cCount = componentCount(c->relativePath);
        const qsizetype bestCount = componentCount(best->relativePath);
        if (cCount != bestCount) {
            if (cCount < bestCount)
                best = c;
            continue;
        }
        // Plain code-point order of the composed forms (upper case first).
        if (UnicodeText::nfc(c->relativePath) < UnicodeText::nfc(best->relativePath))
            best = c;
    }
    return best->relativePath;
}

template <typename Pred>
std::optional<Resolution> stage(const QList<Candidate>& candidates, const std::optional<QString>& from,
                                MatchKind kind, Pred matches)
{
    QList<const Candidate*> found;
    for (const Candidate& candidate : candidates) {
        if (matches(candidate))
            found.append(&candidate);
    }
    if (const std::optional<QString> path = choose(found, from))
        return Resolution{*path, kind};
    return std::nullopt;
}

} // namespace

QString toString(MatchKind kind)
{
    switch (kind) {
    case MatchKind::Path: return QStringLiteral("path");
    case MatchKind::Filename: return QStringLiteral("filename");
    case MatchKind::Alias: return QStringLiteral("alias");
    case MatchKind::Title: return QStringLiteral("title");
    }
    return {};
}

std::optional<MatchKind> matchKindFromString(const QString& text)
{
    for (MatchKind kind : {MatchKind::Path, MatchKind::Filename, MatchKind::Alias, MatchKind::Title}) {
        if (toString(kind) == text)
            return kind;
    }
    return std::nullopt;
}

std::optional<Resolution> resolve(const QString& target, const std::optional<QString>& from,
                                  const QList<Candidate>& candidates)
{
    const QString passed = trimmed(target);
    QString normalized = passed;
    if (const qsizetype bar = normalized.indexOf(QLatin1Char('|')); bar >= 0)
        normalized.truncate(bar);
    if (const qsizetype hash = normalized.indexOf(QLatin1Char('#')); hash >= 0)
        normalized.truncate(hash);
    if (normalized.startsWith(QLatin1String("./")))
        normalized.remove(0, 2);
    normalized = trimmed(normalized);
    if (normalized.isEmpty())
        return std::nullopt;

    const QString name = WikiLinkParser::resolutionName(normalized);
    if (WikiLinkParser::isAttachmentReference(name))
        return std::nullopt;
    const QString pathKey = key(removingNoteExtension(normalized));
    const QString nameKey = key(removingNoteExtension(name));
    if (nameKey.isEmpty())
        return std::nullopt;

    if (normalized.contains(QLatin1Char('/')) || passed.startsWith(QLatin1String("./"))) {
        if (auto r = stage(candidates, from, MatchKind::Path, [&](const Candidate& c) {
                return key(removingNoteExtension(c.relativePath)) == pathKey;
            }))
            return r;
    }
    if (auto r = stage(candidates, from, MatchKind::Filename, [&](const Candidate& c) {
            return key(removingNoteExtension(WikiLinkParser::resolutionName(c.relativePath))) == nameKey;
        }))
        return r;
    if (auto r = stage(candidates, from, MatchKind::Alias, [&](const Candidate& c) {
            for (const QString& alias : c.aliases) {
                if (key(alias) == nameKey)
                    return true;
            }
            return false;
        }))
        return r;
    return stage(candidates, from, MatchKind::Title, [&](const Candidate& c) { return key(c.title) == nameKey; });
}

QList<OutgoingLink> outgoingLinks(const QString& text, const std::optional<QString>& from,
                                  const QList<Candidate>& candidates)
{
    QList<OutgoingLink> result;
    for (const QString& name : WikiLinkParser::referencedNoteNames(text))
        result.append({name, resolve(name, from, candidates)});
    return result;
}

} // namespace cindral::VaultNoteLinkResolver
