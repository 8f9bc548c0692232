#pragma once

#include "Lens/TaggedBlock.h"

#include <QList>
#include <QString>

#include <optional>

namespace cindral::TaggedBlockScanner {

// The most characters a block's text keeps before "…".
inline constexpr int maxTextLength = 2000;

// The tagged blocks of a note (the whole file, frontmatter included): its
// paragraphs, list items, tasks, quotes, headings and table rows that carry at
// least one #tag, in the order of their first lines.
QList<TaggedBlock> blocks(const QString& text);

// True for a note the system generated itself: by its path, or by its
// frontmatter marking it generated or excluded from atlas sources. Such notes
// get no tagged blocks in the index.
bool isGeneratedSource(const QString& path, const QString& text);

// The first yyyy-mm-dd in the file name (without extension) of a path.
std::optional<QString> dayStamp(const QString& path);

} // namespace cindral::TaggedBlockScanner
