#pragma once

#include "Today/VaultTaskItem.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace cindral {

// Reads Markdown task lines ("- [ ] call the bank") from note text. One
// grammar for the whole system, so that every reader agrees on what a task is.
namespace TaskScanner {

// Open and done tasks outside code fences, in line order. Cancelled ("[-]")
// and deferred ("[>]") tasks, and tasks with no text besides a due mark, are
// left out. Lines are cut as MarkdownLines::split cuts them.
QList<VaultTaskItem> tasks(const QString& text);
// The same for the text's lines as MarkdownLines::split gives them, for
// callers that read the lines for other things too.
QList<VaultTaskItem> tasks(const QStringList& lines);

// The date of the first due mark ("📅 2024-05-01", "[due:: 2024-05-01]",
// "@due(2024-05-01)", tried in that order), not validated as a calendar day.
std::optional<QString> explicitDueDate(const QString& text);

} // namespace TaskScanner

} // namespace cindral
