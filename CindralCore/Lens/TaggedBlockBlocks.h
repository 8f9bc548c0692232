#pragma once

#include "Lens/TaggedBlock.h"

#include <QList>
#include <QString>

namespace cindral::TaggedBlockScanner {

// The tagged blocks of a line-stable note corpus, in text order: runs of
// paragraph lines, list items, tasks, quotes, headings and table rows whose
// text carries inline hashtags. Frontmatter and fenced code are passed over.
QList<TaggedBlock> blocks(const QString& text);

// True for a note the system generated itself: by its path, or by its
// frontmatter marking it generated or excluded from atlas sources.
bool isGeneratedSource(const QString& path, const QString& text);

} // namespace cindral::TaggedBlockScanner
