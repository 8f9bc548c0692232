#include "Diagnostics/DiagnosticsLog.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(DiagnosticsLog, RedactsKeysTokensAddressesAndHomeFolders)
{
    const struct {
        const char* input;
        const char* expected;
    } cases[] = {
        {"key sk-abc_DEF-123 failed", "key <api-key> failed"},
        {"key sk-abc12 is too short", "key sk-abc12 is too short"},
        {"auth: bearer abcdefgh.ij", "auth: Bearer <token>"},
        {"BEARER short", "BEARER short"},
        {"mail ana.b+x@example.co.uk now", "mail <email> now"},
        {"open /Users/ana/Notes/a.md", "open ~/Notes/a.md"},
        // The address rule runs first, so an address-like account goes with its folder.
        {"file:///Users/ana@corp.com/x.md", "file://~/x.md"},
        {"nothing private here", "nothing private here"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DiagnosticsLog::redact(QString::fromUtf8(c.input)), QString::fromUtf8(c.expected)) << c.input;
}

TEST(DiagnosticsLog, MakeEventTrimsTheCategoryAndRedactsOnlyTheMessage)
{
    const QDateTime now(QDate(2026, 12, 17), QTime(10, 0), Qt::UTC);
    const DiagnosticsLog::Event event =
        DiagnosticsLog::makeEvent(DiagnosticsLog::Level::error, QStringLiteral(" \n status \t"),
                                  QStringLiteral("  sk-secret123 leaked "), now);
    EXPECT_EQ(event.category, QStringLiteral("status"));
    EXPECT_EQ(event.message, QStringLiteral("  <api-key> leaked "));
    EXPECT_EQ(event.timestamp, now);
    EXPECT_EQ(DiagnosticsLog::makeEvent(DiagnosticsLog::Level::info, QStringLiteral("  "), {}, now).category,
              QStringLiteral("general"));
}

TEST(DiagnosticsLog, AppendedKeepsOnlyTheNewestEvents)
{
    QList<DiagnosticsLog::Event> events;
    for (int i = 0; i < 5; ++i)
        events = DiagnosticsLog::appended(events, DiagnosticsLog::Event{DiagnosticsLog::Level::info, {}, QString::number(i), {}}, 3);
    ASSERT_EQ(events.size(), 3);
    EXPECT_EQ(events.first().message, QStringLiteral("2"));
    EXPECT_EQ(events.last().message, QStringLiteral("4"));
    EXPECT_TRUE(DiagnosticsLog::appended(events, events.first(), 0).isEmpty());
}

TEST(DiagnosticsLog, EventsRoundTripAndAnUnknownLevelFailsTheList)
{
    const QList<DiagnosticsLog::Event> events{
        {DiagnosticsLog::Level::warning, QStringLiteral("status"), QStringLiteral("Select a vault."),
         QDateTime(QDate(2001, 1, 1), QTime(0, 1), Qt::UTC)},
        {DiagnosticsLog::Level::error, QStringLiteral("status"), QStringLiteral("Failed"),
         QDateTime(QDate(2026, 12, 17), QTime(23, 30, 15, 250), Qt::UTC)},
    };
    const QJsonArray array = DiagnosticsLog::toJson(events);
    EXPECT_EQ(array.first().toObject().value(QStringLiteral("timestamp")).toDouble(), 60.0);
    EXPECT_EQ(DiagnosticsLog::fromJson(array), events);

    QJsonObject unknown = array.first().toObject();
    unknown.insert(QStringLiteral("level"), QStringLiteral("Warning"));
    EXPECT_FALSE(DiagnosticsLog::fromJson(QJsonArray{unknown, array.last()}));
    QJsonObject missing = array.first().toObject();
    missing.remove(QStringLiteral("category"));
    EXPECT_FALSE(DiagnosticsLog::fromJson(QJsonArray{missing}));
}
