#pragma once

#include <QString>
#include <QStringList>

namespace cindral::HTMLToMarkdown {

struct Conversion {
    QString markdown;
    // One message per kind of dropped content, in the order first met.
    QStringList unsupported;
    bool operator==(const Conversion&) const = default;
};

// Converts clipped or imported HTML to note Markdown. Script links and
// sources are dropped, and escaped "<" stays escaped so that text never
// turns into markup.
Conversion convert(const QString& html);
QString markdown(const QString& html);

// Drops the leading heading lines of the Markdown when together they spell
// the title (white space and case ignored); otherwise returns it unchanged.
QString strippingLeadingTitle(const QString& markdown, const QString& title);

} // namespace cindral::HTMLToMarkdown
