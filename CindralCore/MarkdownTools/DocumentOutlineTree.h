#pragma once

#include "MarkdownTools/DocumentOutline.h"

#include <QList>
#include <QSet>
#include <QString>

namespace cindral {

// Rows of a foldable heading outline. Collapse state is keyed by level and
// title, so it survives edits above the heading.
namespace DocumentOutlineTree {

struct Node {
    DocumentOutline::Heading heading;
    bool hasChildren = false;
    bool isCollapsed = false;
    bool operator==(const Node&) const = default;
};

// "<level>|<title>"
QString key(const DocumentOutline::Heading& heading);
QSet<QString> collapsibleKeys(const QList<DocumentOutline::Heading>& headings);
QList<Node> visibleNodes(const QList<DocumentOutline::Heading>& headings, const QSet<QString>& collapsed);

} // namespace DocumentOutlineTree

} // namespace cindral
