#pragma once

#include <QList>
#include <QString>

#include <optional>

namespace cindral {

// The tag a captured entry can carry, in declaration order.
enum class EntryTag { Idea, Task, FollowUp, Stress, Decision, Question };

namespace EntryTags {

// Every tag in declaration order.
const QList<EntryTag>& allCases();
// "idea", "task", "follow-up", "stress", "decision", "question".
QString rawValue(EntryTag tag);
// Exact, case-sensitive match of a raw value.
std::optional<EntryTag> fromRawValue(const QString& raw);
// "#" and the raw value.
QString markdownTag(EntryTag tag);
// "Idea", "Task", "Follow-up", ...
QString title(EntryTag tag);
// The enumeration's own name: "idea", "task", "followUp", ...
QString caseName(EntryTag tag);

} // namespace EntryTags

} // namespace cindral
