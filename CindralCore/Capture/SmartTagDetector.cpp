#include "Capture/SmartTagDetector.h"

#include "Meetings/MeetingTranscriptCorpus.h"
#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <QStringList>

#include <array>
#include <memory>
#include <vector>

namespace cindral::SmartTagDetector {

namespace {

using RegexList = std::vector<std::shared_ptr<const IcuRegex>>;

QString labelPattern(const QString& keyword)
{
    return QStringLiteral("(^|\\n|\\s)") + IcuRegex::escapedPattern(keyword) + QStringLiteral("\\s*:");
}

RegexList compiled(const QStringList& sources)
{
    RegexList list;
    for (const QString& source : sources) {
        // A source that does not compile is left out; the rest still count.
        if (auto regex = IcuRegex::compile(source))
            list.push_back(std::move(regex));
    }
    return list;
}

// One cue list per tag, indexed by the tag's declaration order.
const std::array<RegexList, 6>& cueLists()
{
    static const std::array<RegexList, 6> lists = {
        compiled({
            labelPattern(QStringLiteral("idea")),
            QStringLiteral("\\b(i had|had|have|new|another|random|product|app|feature|business)\\s+idea\\b"),
            QStringLiteral("\\bidea\\s+(for|about|to)\\b"),
            QStringLiteral("\\bwhat if\\b"),
            QStringLiteral("\\bwouldn'?t it be (cool|nice|useful|interesting)\\b"),
        }),
        compiled({
            labelPattern(QStringLiteral("todo")),
            labelPattern(QStringLiteral("task")),
            QStringLiteral("\\bneed to\\b"),
            QStringLiteral("\\bi need to\\b"),
            QStringLiteral("\\bremind me\\b"),
            QStringLiteral("\\breminder\\b"),
            QStringLiteral("\\bremember to\\b"),
            QStringLiteral("\\bdon'?t forget to\\b"),
            QStringLiteral("\\b(due|by|before|on)\\s+(today|tomorrow|tonight|next\\s+\\w+|eod|end of day|end-of-day|"
                           "\\d{1,2}|[a-z]+\\s*\\d{1,2})\\b"),
            QStringLiteral("\\bin\\s+\\d{1,3}\\s*(minutes?|mins?|m|hours?|hrs?|h|days?|d)\\b"),
            QStringLiteral("\\bshould\\s+(do|send|call|email|finish|review|write|make|check|book|schedule)\\b"),
            QStringLiteral("\\bmust\\s+(do|send|call|email|finish|review|write|make|check|book|schedule)\\b"),
            QStringLiteral("\\baction item\\b"),
            QStringLiteral("\\bnext step\\b"),
        }),
        compiled({
            labelPattern(QStringLiteral("follow up")),
            QStringLiteral("\\bfollow[- ]?up\\b"),
            QStringLiteral("\\bfollow up (with|on|about)\\b"),
            QStringLiteral("\\bcircle back\\b"),
            QStringLiteral("\\bcheck in (with|on)\\b"),
            QStringLiteral("\\bping\\s+\\w+\\b"),
        }),
        compiled({
            labelPattern(QStringLiteral("stress")),
            QStringLiteral("\\bstress(ed|ful)?\\b"),
            QStringLiteral("\\banxious\\b"),
            QStringLiteral("\\boverwhelm(ed|ing)?\\b"),
            QStringLiteral("\\bburn(ed)? out\\b"),
            QStringLiteral("\\bworried\\b"),
            QStringLiteral("\\bpressure\\b"),
        }),
        compiled({
            labelPattern(QStringLiteral("decision")),
            QStringLiteral("\\bdecided to\\b"),
            QStringLiteral("\\bi decided\\b"),
            QStringLiteral("\\bdecision\\b"),
            QStringLiteral("\\bchose to\\b"),
            QStringLiteral("\\bgoing with\\b"),
            QStringLiteral("\\bwe should choose\\b"),
        }),
        compiled({
            labelPattern(QStringLiteral("question")),
            QStringLiteral("\\?\\s*$"),
            QStringLiteral("\\b(i wonder|wondering)\\b"),
            QStringLiteral("\\bhow do i\\b"),
            QStringLiteral("\\bhow should\\b"),
            QStringLiteral("\\bwhat should\\b"),
            QStringLiteral("\\bwhy is\\b"),
            QStringLiteral("\\bcan i\\b"),
            QStringLiteral("\\bcould i\\b"),
        }),
    };
    return lists;
}

} // namespace

QList<EntryTag> tags(const QString& text)
{
    // A minutes note is tagged by its own text, never by what was said in
    // its embedded transcript.
    const QString lower = UnicodeText::lowercased(MeetingTranscriptCorpus::excludingEmbeddedTranscript(text));
    const auto& lists = cueLists();
    const QList<EntryTag>& order = EntryTags::allCases();
    std::array<bool, 6> found{};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        for (const auto& regex : lists[i]) {
            if (regex->contains(lower)) {
                found[i] = true;
                break;
            }
        }
    }
    // Every follow-up is a task as well.
    if (found[std::size_t(EntryTag::FollowUp)])
        found[std::size_t(EntryTag::Task)] = true;
    QList<EntryTag> result;
    for (std::size_t i = 0; i < found.size(); ++i) {
        if (found[i])
            result.append(order[qsizetype(i)]);
    }
    return result;
}

} // namespace cindral::SmartTagDetector
