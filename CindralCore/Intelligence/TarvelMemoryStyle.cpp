#include "Intelligence/TarvelMemoryStyle.h"

#include "Platform/UnicodeText.h"

#include <array>

namespace cindral::TarvelMemoryStyles {

namespace {

struct KeywordList {
    TarvelMemoryStyle style;
    int weight;
    QStringList keywords;
};

KeywordList makeList(TarvelMemoryStyle style, int weight, const char* keywords)
{
    return {style, weight, QString::fromLatin1(keywords).split(QLatin1Char('|'))};
}

// Matched as plain substrings of the lower-cased text, so "homework" also
// hits "home" and "relationship" hits "ship".
const std::array<KeywordList, 7>& keywordLists()
{
    static const std::array<KeywordList, 7> lists{
        makeList(TarvelMemoryStyle::Client, 3,
                 "client|stakeholder|deck|consult|proposal|scope|sow|workshop|executive|renewal"),
        makeList(TarvelMemoryStyle::Work, 2,
                 "todo|task|follow up|follow-up|deadline|blocker|meeting|ship|roadmap|priority"),
        makeList(TarvelMemoryStyle::Study, 3,
                 "class|exam|lecture|assignment|homework|study|semester|professor|course"),
        makeList(TarvelMemoryStyle::Research, 3,
                 "paper|citation|source|hypothesis|method|dataset|literature|interview|survey"),
        makeList(TarvelMemoryStyle::Writing, 3,
                 "chapter|draft|scene|essay|prose|character|outline|revision|manuscript"),
        makeList(TarvelMemoryStyle::Creator, 3,
                 "video|script|youtube|newsletter|post|thumbnail|campaign|content|audience"),
        makeList(TarvelMemoryStyle::Personal, 2,
                 "kid|family|home|doctor|dentist|grocery|workout|habit|journal"),
    };
    return lists;
}

QList<TarvelMemoryStyle> tagVotes(EntryTag tag)
{
    switch (tag) {
    case EntryTag::Idea: return {TarvelMemoryStyle::Creator, TarvelMemoryStyle::Writing};
    case EntryTag::Task: return {TarvelMemoryStyle::Work};
    case EntryTag::FollowUp: return {TarvelMemoryStyle::Work};
    case EntryTag::Stress: return {TarvelMemoryStyle::Personal};
    case EntryTag::Decision: return {TarvelMemoryStyle::Work, TarvelMemoryStyle::Client};
    case EntryTag::Question: return {TarvelMemoryStyle::Study, TarvelMemoryStyle::Research};
    }
    return {};
}

// True when the text holds more than `limit` runs of non-whitespace; stops
// counting as soon as it knows.
bool hasMoreWordsThan(const QString& text, int limit)
{
    int words = 0;
    bool inWord = false;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text.at(i), text.at(i + 1));
            ++i;
        }
        if (UnicodeText::isWhitespaceOrNewline(c)) {
            inWord = false;
        } else if (!inWord) {
            inWord = true;
            if (++words > limit)
                return true;
        }
    }
    return false;
}

} // namespace

const QList<TarvelMemoryStyle>& allCases()
{
    static const QList<TarvelMemoryStyle> cases{
        TarvelMemoryStyle::Automatic, TarvelMemoryStyle::Work,    TarvelMemoryStyle::Study,
        TarvelMemoryStyle::Research,  TarvelMemoryStyle::Writing, TarvelMemoryStyle::Creator,
        TarvelMemoryStyle::Client,    TarvelMemoryStyle::Personal};
    return cases;
}

QString rawValue(TarvelMemoryStyle style)
{
    switch (style) {
    case TarvelMemoryStyle::Automatic: return QStringLiteral("automatic");
    case TarvelMemoryStyle::Work: return QStringLiteral("work");
    case TarvelMemoryStyle::Study: return QStringLiteral("study");
    case TarvelMemoryStyle::Research: return QStringLiteral("research");
    case TarvelMemoryStyle::Writing: return QStringLiteral("writing");
    case TarvelMemoryStyle::Creator: return QStringLiteral("creator");
    case TarvelMemoryStyle::Client: return QStringLiteral("client");
    case TarvelMemoryStyle::Personal: return QStringLiteral("personal");
    }
    return {};
}

std::optional<TarvelMemoryStyle> fromRawValue(const QString& raw)
{
    for (TarvelMemoryStyle style : allCases()) {
        if (rawValue(style) == raw)
            return style;
    }
    return std::nullopt;
}

std::optional<TarvelMemoryStyle> inferred(const QStringList& texts, const QList<EntryTag>& tags)
{
    const QString lower = UnicodeText::lowercased(texts.join(QLatin1Char(' ')));
    if (tags.isEmpty() && !hasMoreWordsThan(lower, 7))
        return std::nullopt;

    // Indexed by the enumeration's value; Automatic stays at 0 and never wins.
    std::array<int, 8> scores{};
    for (const KeywordList& list : keywordLists()) {
        for (const QString& keyword : list.keywords) {
            if (lower.contains(keyword))
                scores[std::size_t(list.style)] += list.weight;
        }
    }
    for (EntryTag tag : tags) {
        for (TarvelMemoryStyle style : tagVotes(tag))
            scores[std::size_t(style)] += 1;
    }

    std::optional<TarvelMemoryStyle> best;
    int bestScore = 0;
    for (TarvelMemoryStyle style : allCases()) {
        if (style == TarvelMemoryStyle::Automatic)
            continue;
        const int score = scores[std::size_t(style)];
        if (score > bestScore) {
            bestScore = score;
            best = style;
        }
    }
    if (bestScore < 3)
        return std::nullopt;
    return best;
}

} // namespace cindral::TarvelMemoryStyles
