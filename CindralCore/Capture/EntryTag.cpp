#include "Capture/EntryTag.h"

namespace cindral::EntryTags {

const QList<EntryTag>& allCases()
{
    static const QList<EntryTag> cases{EntryTag::Idea,   EntryTag::Task,     EntryTag::FollowUp,
                                       EntryTag::Stress, EntryTag::Decision, EntryTag::Question};
    return cases;
}

QString rawValue(EntryTag tag)
{
    switch (tag) {
    case EntryTag::Idea: return QStringLiteral("idea");
    case EntryTag::Task: return QStringLiteral("task");
    case EntryTag::FollowUp: return QStringLiteral("follow-up");
    case EntryTag::Stress: return QStringLiteral("stress");
    case EntryTag::Decision: return QStringLiteral("decision");
    case EntryTag::Question: return QStringLiteral("question");
    }
    return QString();
}

std::optional<EntryTag> fromRawValue(const QString& raw)
{
    for (EntryTag tag : allCases()) {
        if (rawValue(tag) == raw)
            return tag;
    }
    return std::nullopt;
}

QString markdownTag(EntryTag tag)
{
    return u'#' + rawValue(tag);
}

QString title(EntryTag tag)
{
    switch (tag) {
    case EntryTag::Idea: return QStringLiteral("Idea");
    case EntryTag::Task: return QStringLiteral("Task");
    case EntryTag::FollowUp: return QStringLiteral("Follow-up");
    case EntryTag::Stress: return QStringLiteral("Stress");
    case EntryTag::Decision: return QStringLiteral("Decision");
    case EntryTag::Question: return QStringLiteral("Question");
    }
    return QString();
}

QString caseName(EntryTag tag)
{
    return tag == EntryTag::FollowUp ? QStringLiteral("followUp") : rawValue(tag);
}

} // namespace cindral::EntryTags
