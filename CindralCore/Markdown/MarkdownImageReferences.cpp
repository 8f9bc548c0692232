#include "Markdown/MarkdownImageReferences.h"

#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <QSet>

namespace cindral::MarkdownImageReferences {

namespace {

const IcuRegex& wikiEmbedPattern()
{
    static const std::shared_ptr<const IcuRegex> pattern = IcuRegex::compile(QStringLiteral("!\\[\\[([^\\]\\n]+?)\\]\\]"));
    Q_ASSERT(pattern);
    return *pattern;
}

const IcuRegex& imagePattern()
{
    static const std::shared_ptr<const IcuRegex> pattern =
        IcuRegex::compile(QStringLiteral("!\\[[^\\]\\n]*\\]\\(([^)\\n]+?)\\)"));
    Q_ASSERT(pattern);
    return *pattern;
}

QString normalisedTarget(const QString& captured)
{
    QString target = UnicodeText::trimmedWhitespace(captured);
    if (const qsizetype bar = target.indexOf(QLatin1Char('|')); bar >= 0)
        target.truncate(bar);
    if (const qsizetype hash = target.indexOf(QLatin1Char('#')); hash >= 0)
        target.truncate(hash);
    // A destination followed by a quoted title: keep the destination.
    if (const qsizetype space = target.indexOf(QLatin1Char(' '));
        space >= 0 && space + 1 < target.size() && target[space + 1] == QLatin1Char('"'))
        target.truncate(space);
    return UnicodeText::trimmedWhitespace(target);
}

} // namespace

QStringList imageTargets(const QString& text)
{
    QStringList targets;
    QSet<QString> seen;
    for (const IcuRegex* pattern : {&wikiEmbedPattern(), &imagePattern()}) {
        for (const RegexMatch& match : pattern->allMatches(text)) {
            const QString target = normalisedTarget(match.captured(text, 1));
            if (target.isEmpty())
                continue;
            const QString lower = UnicodeText::lowercased(target);
            if (lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://")))
                continue;
            if (!seen.contains(target)) {
                seen.insert(target);
                targets.append(target);
            }
        }
    }
    return targets;
}

} // namespace cindral::MarkdownImageReferences
