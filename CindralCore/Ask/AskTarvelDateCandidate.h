#pragma once

#include "Capture/MarkdownEntry.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace cindral {

class IcuRegex;

// One date written in one captured entry that a "when" question may be
// answered from.
struct AskTarvelDateCandidate {
    QString phrase;      // the matched expression, trimmed
    QDate resolvedDate;  // the calendar day the phrase names
    MarkdownEntry entry; // the entry that holds it
    // How many of the question's subject terms the entry's lower-cased text
    // contains; the same for every candidate of one entry, never 0.
    std::int64_t matchingSubjectCount = 0;

    // A candidate for the day and month of `phrase`, in `year` or else in the
    // year the entry was created (local time). Nothing for a count below 1,
    // a day outside 1 to 31, a month outside 1 to 12 or a day its month
    // lacks that year (30 February, 31 April).
    static std::optional<AskTarvelDateCandidate> make(const QString& phrase, int day, int month,
                                                      std::optional<int> year, const MarkdownEntry& entry,
                                                      std::int64_t termCount);

    // How many of the terms the lower-cased text contains.
    static std::int64_t subjectTermCount(const QString& entryText, const QSet<QString>& subjectTerms);

    // Day-then-month ("on 12th March, 2025": day 1, month 2, year 3) and
    // month-then-day ("by Mar 12 2025": month 1, day 2, year 3), English
    // month names or their short forms, case-insensitive; compiled once.
    static const std::shared_ptr<const IcuRegex>& dayMonthPattern();
    static const std::shared_ptr<const IcuRegex>& monthDayPattern();

    // The entry's candidates for one expression, in match order; the year is
    // group 3. Nothing when the expression is missing or has fewer than three
    // groups.
    static QList<AskTarvelDateCandidate> candidates(const MarkdownEntry& entry, std::int64_t termCount,
                                                    const IcuRegex* pattern, int dayGroup, int monthGroup);

    // Every candidate of an entry that contains at least one subject term:
    // the day-then-month matches, then the month-then-day ones.
    static QList<AskTarvelDateCandidate> candidates(const MarkdownEntry& entry, const QSet<QString>& subjectTerms);

    // The ranking order: more matching subject terms first, then the later
    // created entry.
    static bool ranksBefore(const AskTarvelDateCandidate& a, const AskTarvelDateCandidate& b);
    // Sorts by ranksBefore; candidates equal in both keys keep their order.
    static void rank(QList<AskTarvelDateCandidate>& candidates);
};

} // namespace cindral
