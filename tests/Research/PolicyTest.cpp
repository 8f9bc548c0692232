#include "Research/ManualSourceCitekey.h"
#include "Research/ManuscriptDuplicatePolicy.h"
#include "Research/TarvelDeepLink.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace cindral;

TEST(ManuscriptDuplicatePolicyTest, NumbersCopiesPastTakenTitles)
{
    EXPECT_EQ(ManuscriptDuplicatePolicy::title(u"Draft"_qs, {}), u"Draft Copy"_qs);
    EXPECT_EQ(ManuscriptDuplicatePolicy::title(u"Draft"_qs, {u"draft copy"_qs}), u"Draft Copy 2"_qs);
    EXPECT_EQ(ManuscriptDuplicatePolicy::title(u"Draft"_qs, {u"DRAFT COPY"_qs, u"Draft Copy 2"_qs, u"Draft Copy 4"_qs}),
              u"Draft Copy 3"_qs);
    EXPECT_EQ(ManuscriptDuplicatePolicy::title(u"Draft"_qs, {u"Other"_qs}), u"Draft Copy"_qs);
}

TEST(TarvelDeepLinkTest, ManuscriptLinkRoundTripsThePath)
{
    for (const QString& path : {u"Books/Chapter 1.md"_qs, u"a&b=c+d#e?.md"_qs, u"Über/100% done.md"_qs}) {
        const auto link = TarvelDeepLink::manuscript(path);
        ASSERT_TRUE(link) << path.toStdString();
        EXPECT_TRUE(link->startsWith(u"tarvel://manuscript?note="_qs));
        const QUrl url(*link, QUrl::StrictMode);
        EXPECT_EQ(url.scheme(), u"tarvel"_qs);
        EXPECT_EQ(url.host(), u"manuscript"_qs);
        EXPECT_EQ(QUrlQuery(url).queryItemValue(u"note"_qs, QUrl::FullyDecoded), path);
    }
}

TEST(ManualSourceCitekeyTest, YearDigitsAndTitleLetters)
{
    EXPECT_EQ(ManualSourceCitekey::make(u"2021"_qs, QStringLiteral("\u00dcber die Natur")), u"ref2021uberdienat"_qs);
    EXPECT_EQ(ManualSourceCitekey::make(u"c. 1999"_qs, u"?!"_qs), u"ref1999"_qs);
    EXPECT_EQ(ManualSourceCitekey::make(QString(), QString()), u"ref"_qs);
}
