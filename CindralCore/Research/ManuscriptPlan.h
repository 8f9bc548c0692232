#pragma once

#include <QString>

#include <functional>

namespace cindral {

namespace ManuscriptPlan {

// Hands the inner text of each note wiki link (between "[[" and "]]") to
// `transform` and puts a changed result in its place. Links in code, HTML
// comments, raw HTML, formulas and on table-of-contents marker lines are left
// alone; an unchanged text is returned as it was.
QString rewriteWikiLinks(const QString& text, const std::function<QString(const QString&)>& transform);

} // namespace ManuscriptPlan

} // namespace cindral
