#include "MarkdownTools/DocumentOutlineTree.h"

namespace cindral::DocumentOutlineTree {

QString key(const DocumentOutline::Heading& heading)
{
    return QString::number(heading.level) + QLatin1Char('|') + heading.title;
}

QSet<QString> collapsibleKeys(const QList<DocumentOutline::Heading>& headings)
{
    QSet<QString> keys;
    for (qsizetype i = 0; i + 1 < headings.size(); ++i) {
        if (headings[i + 1].level > headings[i].level)
            keys.insert(key(headings[i]));
    }
    return keys;
}

QList<Node> visibleNodes(const QList<DocumentOutline::Heading>& headings, const QSet<QString>& collapsed)
{
    QList<Node> nodes;
    bool hiding = false;
    std::int64_t hidingLevel = 0;
    for (qsizetype i = 0; i < headings.size(); ++i) {
        const DocumentOutline::Heading& heading = headings[i];
        if (hiding && heading.level > hidingLevel)
            continue;
        Node node;
        node.heading = heading;
        node.hasChildren = i + 1 < headings.size() && headings[i + 1].level > heading.level;
        node.isCollapsed = collapsed.contains(key(heading));
        nodes.append(node);
        hiding = node.isCollapsed && node.hasChildren;
        hidingLevel = heading.level;
    }
    return nodes;
}

} // namespace cindral::DocumentOutlineTree
