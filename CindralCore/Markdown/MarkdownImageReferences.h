#pragma once

#include <QString>
#include <QStringList>

namespace cindral::MarkdownImageReferences {

// Local targets of wiki embeds ("![[...]]") and Markdown images, all wiki
// embeds first, each group in text order, without duplicates. Aliases,
// fragments, image titles and web addresses are dropped.
QStringList imageTargets(const QString& text);

} // namespace cindral::MarkdownImageReferences
