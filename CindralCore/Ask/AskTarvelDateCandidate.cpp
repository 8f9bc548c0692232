#include "Ask/AskTarvelDateCandidate.h"

#include "Platform/IcuRegex.h"
#include "Platform/UnicodeText.h"

#include <algorithm>

namespace cindral {

namespace {

const QStringList& monthNames()
{
    static const QStringList names{
        QStringLiteral("january"), QStringLiteral("february"), QStringLiteral("march"),
        QStringLiteral("april"),   QStringLiteral("may"),      QStringLiteral("june"),
        QStringLiteral("july"),    QStringLiteral("august"),   QStringLiteral("september"),
        QStringLiteral("october"), QStringLiteral("november"), QStringLiteral("december")};
    return names;
}

// 1 to 12 for a month name, its three-letter form or "sept"; 0 otherwise.
int monthNumber(const QString& text)
{
    const QString lower = text.toLower();
    for (int i = 0; i < 12; ++i) {
        const QString& name = monthNames()[i];
        if (lower == name || lower == name.left(3) || (i == 8 && lower == QLatin1String("sept")))
            return i + 1;
    }
    return 0;
}

QString monthAlternatives()
{
    // Longer forms first so that "sept" is not cut to "sep".
    return QStringLiteral("january|february|march|april|may|june|july|august|september|october|november|december"
                          "|jan|feb|mar|apr|jun|jul|aug|sept|sep|oct|nov|dec");
}

QString leadIn()
{
    return QStringLiteral("(?:\\b(?:on|for|at|by)\\s+)?");
}

QString yearTail()
{
    return QStringLiteral("(?:\\s*,?\\s*(\\d{4})\\b)?");
}

} // namespace

std::optional<AskTarvelDateCandidate> AskTarvelDateCandidate::make(const QString& phrase, int day, int month,
                                                                   std::optional<int> year, const MarkdownEntry& entry,
                                                                   std::int64_t termCount)
{
    if (termCount < 1 || day < 1 || day > 31 || month < 1 || month > 12)
        return std::nullopt;
    const int resolvedYear = year ? *year : entry.createdAt.toLocalTime().date().year();
    // QDate refuses a day its month does not have in that year.
    const QDate date(resolvedYear, month, day);
    if (!date.isValid() || date.month() != month || date.day() != day)
        return std::nullopt;
    return AskTarvelDateCandidate{UnicodeText::trimmedWhitespaceAndNewlines(phrase), date, entry,
                                  termCount};
}

std::int64_t AskTarvelDateCandidate::subjectTermCount(const QString& entryText, const QSet<QString>& subjectTerms)
{
    if (subjectTerms.isEmpty())
        return 0;
    const QString lower = UnicodeText::lowercased(entryText);
    std::int64_t count = 0;
    for (const QString& term : subjectTerms) {
        if (lower.contains(term))
            ++count;
    }
    return count;
}

const std::shared_ptr<const IcuRegex>& AskTarvelDateCandidate::dayMonthPattern()
{
    static const std::shared_ptr<const IcuRegex> regex = IcuRegex::compile(
        leadIn() + QStringLiteral("\\b(\\d{1,2})(?:st|nd|rd|th)?\\s+(?:of\\s+)?(") + monthAlternatives()
            + QStringLiteral(")\\b") + yearTail(),
        IcuRegex::CaseInsensitive);
    return regex;
}

const std::shared_ptr<const IcuRegex>& AskTarvelDateCandidate::monthDayPattern()
{
    static const std::shared_ptr<const IcuRegex> regex = IcuRegex::compile(
        leadIn() + QStringLiteral("\\b(") + monthAlternatives()
            + QStringLiteral(")\\b\\.?\\s+(\\d{1,2})(?:st|nd|rd|th)?\\b") + yearTail(),
        IcuRegex::CaseInsensitive);
    return regex;
}

QList<AskTarvelDateCandidate> AskTarvelDateCandidate::candidates(const MarkdownEntry& entry,
                                                                 std::int64_t termCount,
                                                                 const IcuRegex* pattern, int dayGroup,
                                                                 int monthGroup)
{
    QList<AskTarvelDateCandidate> out;
    if (!pattern || pattern->captureGroupCount() < 3)
        return out;
    for (const RegexMatch& match : pattern->allMatches(entry.text)) {
        if (!match.hasGroup(dayGroup) || !match.hasGroup(monthGroup))
            continue;
        bool ok = false;
        const int day = match.captured(entry.text, dayGroup).toInt(&ok);
        if (!ok)
            continue;
        const int month = monthNumber(match.captured(entry.text, monthGroup));
        std::optional<int> year;
        if (match.hasGroup(3)) {
            const int value = match.captured(entry.text, 3).toInt(&ok);
            if (ok)
                year = value;
        }
        if (auto candidate = make(match.captured(entry.text), day, month, year, entry, termCount))
            out.append(std::move(*candidate));
    }
    return out;
}

QList<AskTarvelDateCandidate> AskTarvelDateCandidate::candidates(const MarkdownEntry& entry,
                                                                 const QSet<QString>& subjectTerms)
{
    const std::int64_t count = subjectTermCount(entry.text, subjectTerms);
    if (count < 1)
        return {};
    QList<AskTarvelDateCandidate> out = candidates(entry, count, dayMonthPattern().get(), 1, 2);
    out.append(candidates(entry, count, monthDayPattern().get(), 2, 1));
    return out;
}

bool AskTarvelDateCandidate::ranksBefore(const AskTarvelDateCandidate& a, const AskTarvelDateCandidate& b)
{
    if (a.matchingSubjectCount != b.matchingSubjectCount)
        return a.matchingSubjectCount > b.matchingSubjectCount;
    return a.entry.createdAt > b.entry.createdAt;
}

void AskTarvelDateCandidate::rank(QList<AskTarvelDateCandidate>& candidates)
{
    std::stable_sort(candidates.begin(), candidates.end(), &AskTarvelDateCandidate::ranksBefore);
}

} // namespace cindral
