#include "MarkdownTools/MarkdownLint.h"

#include "Intelligence/TextIntelligence.h"
#include "Markdown/FrontmatterAndFenceTracker.h"
#include "Markdown/MarkdownLines.h"
#include "Markdown/MarkdownTableOfContents.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"
#include "Vault/WikiLinkParser.h"

#include <QHash>

#include <memory>
#include <utility>

namespace cindral::MarkdownLint {

namespace {

using RegexPtr = std::shared_ptr<const IcuRegex>;

// Compiled once; a pattern that fails to compile stays null and switches its
// check off.
struct Patterns {
    RegexPtr trailingHashes = IcuRegex::compile(QStringLiteral("\\s*#+\\s*$"));
    RegexPtr image = IcuRegex::compile(QStringLiteral("!\\[([^\\]]*)\\]\\([^)]*\\)"));
    RegexPtr emptyLink = IcuRegex::compile(QStringLiteral("(?<!!)\\[[^\\]]*\\]\\(\\s*\\)|(?<!!)\\[\\s*\\]\\([^)]+\\)"));
    RegexPtr codeSpan = IcuRegex::compile(QStringLiteral("`[^`]*`"));
    RegexPtr link = IcuRegex::compile(QStringLiteral("!?\\[[^\\]]*\\]\\([^)]*\\)"));
    RegexPtr angleBrackets = IcuRegex::compile(QStringLiteral("<[^>]*>"));
    RegexPtr bareUrl = IcuRegex::compile(QStringLiteral("(?<![\\w@/])https?://[^\\s)]+"));
};

const Patterns& patterns()
{
    static const Patterns shared;
    return shared;
}

// Level of a heading line (trimmed), or 0.
int headingLevel(const QString& trimmed)
{
    qsizetype hashes = 0;
    while (hashes < trimmed.size() && trimmed.at(hashes) == QLatin1Char('#'))
        ++hashes;
    if (hashes < 1 || hashes > 6)
        return 0;
    if (hashes < trimmed.size() && trimmed.at(hashes) != QLatin1Char(' '))
        return 0;
    return int(hashes);
}

bool isEmptyHeading(const QString& trimmed, int level, const Patterns& p)
{
    QString title = UnicodeText::trimmedWhitespace(trimmed.mid(level));
    if (p.trailingHashes)
        title = p.trailingHashes->replaceAll(title, QString());
    return UnicodeText::trimmedWhitespace(title).isEmpty();
}

bool hasImageWithoutAlt(const QString& line, const Patterns& p)
{
    if (!p.image || !line.contains(QLatin1String("![")))
        return false;
    for (const RegexMatch& match : p.image->allMatches(line)) {
        if (UnicodeText::trimmedWhitespace(match.captured(line, 1)).isEmpty())
            return true;
    }
    return false;
}

bool hasEmptyLink(const QString& line, const Patterns& p)
{
    return p.emptyLink && line.contains(QLatin1String("](")) && p.emptyLink->contains(line);
}

// Every match starts with "http", so the search starts at its first one.
bool containsUrl(const QString& text, const IcuRegex& bareUrl)
{
    const qsizetype from = text.indexOf(QLatin1String("http"));
    return from >= 0 && bareUrl.firstMatch(text, from).has_value();
}

bool hasBareUrl(const QString& line, const Patterns& p)
{
    // Stripping puts spaces where spans ending in "`", ")" or ">" were, so it
    // never creates a match: a line without one needs no stripping.
    if (!p.bareUrl || !containsUrl(line, *p.bareUrl))
        return false;
    QString stripped = line;
    const std::pair<const RegexPtr*, QLatin1StringView> strippers[] = {
        {&p.codeSpan, QLatin1StringView("`")},
        {&p.link, QLatin1StringView("](")},
        {&p.angleBrackets, QLatin1StringView("<")},
    };
    for (const auto& [regex, needed] : strippers) {
        if (*regex && stripped.contains(needed))
            stripped = (*regex)->replaceAll(stripped, QStringLiteral("  "));
    }
    return containsUrl(stripped, *p.bareUrl);
}

} // namespace

QString toString(Severity severity)
{
    return severity == Severity::error ? QStringLiteral("error") : QStringLiteral("warning");
}

std::optional<Severity> severityFromString(const QString& text)
{
    if (text == QLatin1String("warning"))
        return Severity::warning;
    if (text == QLatin1String("error"))
        return Severity::error;
    return std::nullopt;
}

QList<Issue> lint(const QString& text, const QSet<QString>& knownLinkKeys)
{
    const Patterns& p = patterns();
    QList<Issue> issues;

    QSet<qsizetype> markerStarts;
    for (const TextRange& range : MarkdownTableOfContents::ranges(text))
        markerStarts.insert(range.location);

    const QList<MarkdownLines::Line> lines = MarkdownLines::keepingTerminators(text);
    qsizetype offset = 0;
    FrontmatterAndFenceTracker literalBlocks;
    int previousLevel = 0;
    int topLevelCount = 0;
    // Notes link the same targets again and again.
    QHash<QString, QString> keyOfTarget;

    for (qsizetype index = 0; index < lines.size(); ++index) {
        const MarkdownLines::Line& line = lines[index];
        const qsizetype lineStart = offset;
        offset += line.text.size() + line.terminator.size();
        const QString trimmed = UnicodeText::trimmedWhitespace(line.text);

        auto raise = [&](const QString& rule, const QString& message) {
            issues.append(Issue{issues.size(), rule, message, Severity::warning, index + 1, lineStart, line.text.size()});
        };

        if (literalBlocks.skips(index, trimmed))
            continue;

        if (const int level = headingLevel(trimmed); level > 0) {
            if (isEmptyHeading(trimmed, level, p))
                raise(QStringLiteral("empty-heading"), QStringLiteral("Empty heading."));
            if (level == 1 && ++topLevelCount >= 2)
                raise(QStringLiteral("multiple-h1"),
                      QStringLiteral("Multiple top-level (#) headings \u2014 a note usually has one H1."));
            if (previousLevel > 0 && level > previousLevel + 1)
                raise(QStringLiteral("heading-skip"),
                      QStringLiteral("Heading jumps from H%1 to H%2 \u2014 avoid skipping levels.").arg(previousLevel).arg(level));
            previousLevel = level;
            continue;
        }

        if (hasImageWithoutAlt(line.text, p))
            raise(QStringLiteral("missing-alt"), QStringLiteral("Image is missing alt text (for accessibility)."));
        if (hasEmptyLink(line.text, p))
            raise(QStringLiteral("empty-link"), QStringLiteral("Empty link \u2014 add a destination (and link text)."));
        if (hasBareUrl(line.text, p))
            raise(QStringLiteral("bare-url"), QStringLiteral("Bare URL \u2014 consider a [labeled](link)."));

        if (knownLinkKeys.isEmpty() || markerStarts.contains(lineStart) || !line.text.contains(QLatin1String("[[")))
            continue;
        for (const QString& target : TextIntelligence::wikiLinkTargets(line.text)) {
            if (WikiLinkParser::isAttachmentReference(target))
                continue;
            auto cached = keyOfTarget.constFind(target);
            if (cached == keyOfTarget.cend())
                cached = keyOfTarget.insert(target, TextIntelligence::conceptKey(UnicodeText::trimmedWhitespace(
                                                        WikiLinkParser::resolutionName(target))));
            const QString& key = *cached;
            if (key.isEmpty() || knownLinkKeys.contains(key))
                continue;
            raise(QStringLiteral("broken-link"), QStringLiteral("[[") + target + QStringLiteral("]] doesn't match any note."));
        }
    }
    return issues;
}

} // namespace cindral::MarkdownLint
