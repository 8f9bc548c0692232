#include "Capture/CaptureFlag.h"
#include "Capture/CaptureObjectType.h"
#include "Capture/CaptureSuggestion.h"
#include "Capture/CapturedEntry.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(CaptureRecords, RawValuesAreExactAndTitlesFixed)
{
    EXPECT_EQ(fromRawValue<CaptureFlag>(QStringLiteral("followUp")), CaptureFlag::followUp);
    EXPECT_FALSE(fromRawValue<CaptureFlag>(QStringLiteral("follow-up")));
    EXPECT_EQ(CaptureFlags::title(CaptureFlag::followUp), QStringLiteral("Follow-up"));
    EXPECT_FALSE(fromRawValue<CaptureObjectType>(QStringLiteral("Memo")));
    EXPECT_FALSE(fromRawValue<CaptureObjectType>(QStringLiteral("Task")));
    EXPECT_EQ(CaptureObjectTypes::title(CaptureObjectType::meeting), QStringLiteral("Meeting"));
    EXPECT_EQ(allCases<CaptureObjectType>().size(), 6);
}

TEST(CaptureRecords, SuggestionIdsLowerCaseTheValueOnly)
{
    CaptureSuggestion flag;
    flag.kind = CaptureSuggestion::Kind::flag;
    flag.value = QStringLiteral("followUp");
    EXPECT_EQ(flag.id(), QStringLiteral("flag:followup"));

    CaptureSuggestion date;
    date.kind = CaptureSuggestion::Kind::date;
    date.value = QStringLiteral("2026-12-18");
    EXPECT_EQ(date.id(), QStringLiteral("date:2026-12-18"));

    CaptureSuggestion type;
    type.kind = CaptureSuggestion::Kind::captureType;
    type.value = QStringLiteral("Task");
    EXPECT_EQ(type.id(), QStringLiteral("captureType:task"));
}

TEST(CaptureRecords, CapturedEntryDetectsTagsOnlyWithoutAGivenList)
{
    const QString text = QStringLiteral("We decided to ship on Friday");
    const QDateTime at(QDate(2026, 12, 17), QTime(9, 0), Qt::UTC);
    EXPECT_EQ(CapturedEntry::make(QUuid::createUuid(), text, at).tags, QList<EntryTag>{EntryTag::Decision});
    EXPECT_TRUE(CapturedEntry::make(QUuid::createUuid(), text, at, QList<EntryTag>{}).tags.isEmpty());
}
