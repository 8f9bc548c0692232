#include "Editor/MarkdownPreviewContext.h"

#include "Notes/FrontmatterParser.h"
#include "Platform/UnicodeText.h"
#include "Research/ManuscriptPlan.h"

#include <QHash>

namespace cindral::MarkdownPreviewContext {

namespace {

// Characters that would break the rewritten link itself.
bool isUsablePath(const QString& path)
{
    if (path.isEmpty())
        return false;
    for (QChar c : path) {
        if (c == u'[' || c == u']' || c == u'|' || c == u'\r' || c == u'\n')
            return false;
    }
    return true;
}

} // namespace

QString qualifyingNoteLinks(const QString& markdown, const QString& sourceRelativePath, const NoteResolver& resolve)
{
    const QString body = FrontmatterParser::strippingFrontmatter(markdown);
    const QString frontmatter = markdown.left(std::max<qsizetype>(markdown.size() - body.size(), 0));

    QHash<QString, std::optional<QString>> resolved;
    const auto rewrite = [&](const QString& inner) -> QString {
        const qsizetype bar = inner.indexOf(u'|');
        const QString target = UnicodeText::trimmedWhitespace(bar < 0 ? inner : inner.left(bar));
        const std::optional<QString> alias = bar < 0 ? std::nullopt : std::optional(inner.mid(bar + 1));
        const qsizetype hash = target.indexOf(u'#');
        const QString name = hash < 0 ? target : target.left(hash);
        const QString fragment = hash < 0 ? QString() : target.mid(hash);

        std::optional<QString> path;
        if (name.isEmpty()) {
            path = sourceRelativePath;
        } else {
            auto it = resolved.find(name);
            if (it == resolved.end())
                it = resolved.insert(name, resolve ? resolve(name) : std::nullopt);
            path = *it;
        }
        if (!path || !isUsablePath(*path))
            return inner;
        const QString qualified = path->contains(u'/') ? *path : u"./"_qs + *path;
        return qualified + fragment + u'|' + alias.value_or(target);
    };
    return frontmatter + ManuscriptPlan::rewriteWikiLinks(body, rewrite);
}

} // namespace cindral::MarkdownPreviewContext
