#include "Research/ManuscriptPlan.h"

#include "Research/MarkdownLinkScanner.h"

namespace cindral::ManuscriptPlan {

QString rewriteWikiLinks(const QString& text, const std::function<QString(const QString&)>& transform)
{
    return MarkdownLinkScanner::qualifyingWikiLinks(text, transform);
}

} // namespace cindral::ManuscriptPlan
