#include "Ask/AskTarvelDateCandidate.h"
#include "Ask/AskTarvelGrounding.h"
#include "Ask/AskTarvelShoppingOption.h"
#include "Ask/Passage.h"

#include <gtest/gtest.h>

using namespace cindral;

namespace {

MarkdownEntry entry(const QString& text, const QDateTime& createdAt)
{
    MarkdownEntry e;
    e.text = text;
    e.createdAt = createdAt;
    e.sourceURL = QUrl::fromLocalFile(QStringLiteral("/vault/Notes.md"));
    return e;
}

// Midday UTC: the same calendar year in every time zone.
QDateTime midYear(int year)
{
    return QDateTime(QDate(year, 6, 15), QTime(12, 0), Qt::UTC);
}

QSet<QString> terms(std::initializer_list<const char*> names)
{
    QSet<QString> out;
    for (const char* name : names)
        out.insert(QString::fromUtf8(name));
    return out;
}

} // namespace

TEST(PassageTest, TitleIsTheFileNameWithoutItsExtension)
{
    const struct {
        const char* path;
        const char* title;
    } cases[] = {
        {"/vault/Trip plan.md", "Trip plan"},
        {"/vault/archive.2024.md", "archive.2024"},
        {"/vault/README", "README"},
        {"/vault/.md", ".md"},
        {"/vault/folder/", "folder"},
    };
    for (const auto& c : cases) {
        MarkdownEntry e = entry(QStringLiteral("x"), midYear(2024));
        e.sourceURL = QUrl::fromLocalFile(QString::fromUtf8(c.path));
        const Passage p = Passage::from(e, QStringLiteral("excerpt"));
        EXPECT_EQ(p.title, QString::fromUtf8(c.title)) << c.path;
        EXPECT_EQ(p.excerpt, QStringLiteral("excerpt"));
        EXPECT_EQ(p.entry, e);
    }
}

TEST(AskTarvelDateCandidateTest, FindsTheDatesOfAnEntryThatNamesASubject)
{
    const struct {
        const char* name;
        const char* text;
        QList<QDate> dates;
        QStringList phrases;
    } cases[] = {
        {"day then month, entry's year", "The dentist visit is on 12th March.", {QDate(2023, 3, 12)},
         {QStringLiteral("on 12th March")}},
        {"with a year", "Dentist: 12 March, 2026", {QDate(2026, 3, 12)}, {QStringLiteral("12 March, 2026")}},
        {"month then day", "dentist by Mar 3 2025 and March 4", {QDate(2025, 3, 3), QDate(2023, 3, 4)},
         {QStringLiteral("by Mar 3 2025"), QStringLiteral("March 4")}},
        {"31 April is no day", "dentist 31 April", {}, {}},
        {"30 April is", "dentist 30 April", {QDate(2023, 4, 30)}, {QStringLiteral("30 April")}},
        {"29 February of a leap year", "dentist 29 Feb 2024", {QDate(2024, 2, 29)}, {QStringLiteral("29 Feb 2024")}},
        {"29 February of the entry's common year", "dentist 29 Feb", {}, {}},
        {"day 0 and 32", "dentist 0 May or 32 May", {}, {}},
        {"no subject term", "Lunch on 12 March.", {}, {}},
    };
    for (const auto& c : cases) {
        const MarkdownEntry e = entry(QString::fromUtf8(c.text), midYear(2023));
        const QList<AskTarvelDateCandidate> found = AskTarvelDateCandidate::candidates(e, terms({"dentist"}));
        QList<QDate> dates;
        QStringList phrases;
        for (const AskTarvelDateCandidate& candidate : found) {
            dates.append(candidate.resolvedDate);
            phrases.append(candidate.phrase);
            EXPECT_EQ(candidate.matchingSubjectCount, 1) << c.name;
            EXPECT_EQ(candidate.entry, e) << c.name;
        }
        EXPECT_EQ(dates, c.dates) << c.name;
        EXPECT_EQ(phrases, c.phrases) << c.name;
    }
}

TEST(AskTarvelDateCandidateTest, CountsSubjectTermsInTheLowerCasedText)
{
    EXPECT_EQ(AskTarvelDateCandidate::subjectTermCount(QStringLiteral("Dentist and KIDS"), terms({"dentist", "kids", "car"})),
              2);
    EXPECT_EQ(AskTarvelDateCandidate::subjectTermCount(QStringLiteral("anything"), {}), 0);
    EXPECT_FALSE(AskTarvelDateCandidate::make(QStringLiteral("1 May"), 1, 5, std::nullopt,
                                              entry(QStringLiteral("x"), midYear(2023)), 0)
                     .has_value());
    EXPECT_TRUE(AskTarvelDateCandidate::candidates(entry(QStringLiteral("dentist 1 May"), midYear(2023)), 1, nullptr, 1, 2)
                    .isEmpty());
}

TEST(AskTarvelDateCandidateTest, RanksBySubjectTermsThenByNewerEntry)
{
    const MarkdownEntry olderTwoTerms = entry(QStringLiteral("dentist for kids on 3 May"), midYear(2020));
    const MarkdownEntry newerOneTerm = entry(QStringLiteral("dentist on 4 May"), midYear(2024));
    const MarkdownEntry newestOneTerm = entry(QStringLiteral("dentist on 5 May"), midYear(2025));
    const QSet<QString> subject = terms({"dentist", "kids"});

    QList<AskTarvelDateCandidate> all;
    for (const MarkdownEntry& e : {newerOneTerm, olderTwoTerms, newestOneTerm})
        all.append(AskTarvelDateCandidate::candidates(e, subject));
    ASSERT_EQ(all.size(), 3);
    AskTarvelDateCandidate::rank(all);
    EXPECT_EQ(all[0].resolvedDate, QDate(2020, 5, 3)); // more terms wins though older
    EXPECT_EQ(all[1].resolvedDate, QDate(2025, 5, 5)); // equal terms: newer entry first
    EXPECT_EQ(all[2].resolvedDate, QDate(2024, 5, 4));
    EXPECT_TRUE(AskTarvelDateCandidate::ranksBefore(all[0], all[1]));
    EXPECT_FALSE(AskTarvelDateCandidate::ranksBefore(all[1], all[0]));
}

TEST(AskTarvelGroundingTest, SubjectTermsLeaveOutStopWordsGenericWordsAndShortWords)
{
    const struct {
        const char* question;
        QSet<QString> subject;
    } cases[] = {
        {"When is the dentist appointment for the kids?",
         {QStringLiteral("dentist"), QStringLiteral("appointment"), QStringLiteral("kids")}},
        {"What date did I note my capture?", {}},
        {"Where is Zoë's café-visit on 12 May", {QStringLiteral("zoë"), QStringLiteral("café"), QStringLiteral("visit"), QStringLiteral("may")}},
        {"when did we go to the 2024 offsite", {QStringLiteral("2024"), QStringLiteral("offsite")}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(AskTarvelGrounding::specificSubjectTerms(QString::fromUtf8(c.question)), c.subject) << c.question;

    // The subject decides between entries: the one naming more of it wins.
    const QSet<QString> subject =
        AskTarvelGrounding::specificSubjectTerms(QStringLiteral("When is the dentist appointment for the kids?"));
    QList<AskTarvelDateCandidate> all =
        AskTarvelDateCandidate::candidates(entry(QStringLiteral("Dentist on 4 May"), midYear(2024)), subject);
    all.append(
        AskTarvelDateCandidate::candidates(entry(QStringLiteral("Kids dentist appointment 3 May"), midYear(2020)), subject));
    all.append(AskTarvelDateCandidate::candidates(entry(QStringLiteral("Lunch on 6 May"), midYear(2025)), subject));
    ASSERT_EQ(all.size(), 2) << "an entry naming no subject term gives no candidate";
    AskTarvelDateCandidate::rank(all);
    EXPECT_EQ(all.first().resolvedDate, QDate(2020, 5, 3));
    EXPECT_EQ(all.first().matchingSubjectCount, 3);
}

TEST(AskTarvelShoppingOptionTest, OneOptionPerRetailerWithItsItemDetailAndDomain)
{
    const QStringList lines{
        QStringLiteral("## Answer"),
        QStringLiteral("You can purchase these party supplies at:"),
        QStringLiteral("Unicorn balloon garland kit"),
        QStringLiteral("- **Target** (target.com)"),
        QStringLiteral("Same-day pickup"),
        QStringLiteral("Dollar Tree \u2014 www.dollartree.com"),
        QStringLiteral("Cheap napkins [shop](https://www.dollartree.com/napkins)"),
        QStringLiteral("- Target.com"), // the same retailer again
        QStringLiteral("## Evidence"),
    };
    const QList<AskTarvelShoppingOption> options = AskTarvelShoppingOption::options(lines);
    ASSERT_EQ(options.size(), 2);
    EXPECT_EQ(options[0].retailer, QStringLiteral("Target"));
    EXPECT_EQ(options[0].item, QStringLiteral("Unicorn balloon garland kit"));
    EXPECT_EQ(options[0].detail, QStringLiteral("Same-day pickup"));
    EXPECT_EQ(options[0].domain, QStringLiteral("target.com"));
    EXPECT_EQ(options[1].retailer, QStringLiteral("Dollar Tree"));
    EXPECT_EQ(options[1].item, QStringLiteral("Same-day pickup")) << "the nearest earlier content line";
    EXPECT_EQ(options[1].detail, QStringLiteral("Cheap napkins shop"));
    EXPECT_EQ(options[1].domain, QStringLiteral("dollartree.com")) << "without www";
}

TEST(AskTarvelShoppingOptionTest, RetailerLinesPlainLinesAndShortening)
{
    EXPECT_EQ(AskTarvelShoppingOption::retailerName(QStringLiteral("**Party City**")), QStringLiteral("Party City"));
    EXPECT_EQ(AskTarvelShoppingOption::retailerName(QStringLiteral("Walmart.com (online)")), QStringLiteral("Walmart"));
    EXPECT_FALSE(AskTarvelShoppingOption::retailerName(
                     QStringLiteral("Amazon has a very long description line about many things"))
                     .has_value())
        << "more than 18 characters beyond the name";
    EXPECT_EQ(AskTarvelShoppingOption::plainAnswerLine(QStringLiteral("  - ### **See** [Etsy](https://etsy.com)  | ")),
              QStringLiteral("See Etsy"));
    EXPECT_EQ(AskTarvelShoppingOption::truncatedAtWord(QStringLiteral("short"), 10), QStringLiteral("short"));
    EXPECT_EQ(AskTarvelShoppingOption::truncatedAtWord(QStringLiteral("one two three four"), 10), QStringLiteral("one two..."));
}
