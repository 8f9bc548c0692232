#include "Models/AIGenerationSource.h"
#include "Models/AskTarvelChoices.h"

#include "Capture/CaptureContextLink.h"
#include "Today/TodayGreeting.h"

#include <gtest/gtest.h>

TEST(StoreStateRecords, GenerationSourcesCompareTheCaseAndItsOwnPayload)
{
    using Source = AIGenerationSource;
    EXPECT_EQ(Source::cloud(AIServiceProvider::anthropic), Source::cloud(AIServiceProvider::anthropic));
    EXPECT_NE(Source::cloud(AIServiceProvider::anthropic), Source::cloud(AIServiceProvider::mistral));
    EXPECT_NE(Source::fallback(AIServiceProvider::openAI, QStringLiteral("timeout")),
              Source::fallback(AIServiceProvider::openAI, QStringLiteral("offline")));
    EXPECT_NE(Source::cloud(AIServiceProvider::openAI), Source::fallback(AIServiceProvider::openAI, {}));
    // A payload the case does not carry never counts.
    Source local = Source::local();
    local.provider = AIServiceProvider::ollama;
    local.reason = QStringLiteral("stale");
    EXPECT_EQ(local, Source::local());
}

TEST(StoreStateRecords, TheAutomaticAskIntentKeepsTheRawValueAuto)
{
    EXPECT_EQ(rawValue(AskTarvelIntentMode::automatic), QStringLiteral("auto"));
    EXPECT_EQ(fromRawValue<AskTarvelIntentMode>(QStringLiteral("auto")), AskTarvelIntentMode::automatic);
    EXPECT_FALSE(fromRawValue<AskTarvelScope>(QStringLiteral("Web")).has_value());
}

TEST(StoreStateRecords, TheGreetingFollowsTheHourAndAUsableName)
{
    struct Case {
        int hour;
        std::optional<QString> name;
        QString expected;
    };
    const QString longName(81, QLatin1Char('a'));
    const QList<Case> cases{
        {0, std::nullopt, QStringLiteral("Good morning")},
        {11, QStringLiteral(" Ada\n"), QStringLiteral("Good morning, Ada")},
        {12, QStringLiteral("Ada"), QStringLiteral("Good afternoon, Ada")},
        {17, QStringLiteral("   "), QStringLiteral("Good afternoon")},
        {18, longName, QStringLiteral("Good evening")},
        {23, QString(80, QLatin1Char('a')), QStringLiteral("Good evening, ") + QString(80, QLatin1Char('a'))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hour);
        EXPECT_EQ(cindral::TodayGreeting::text(c.hour, c.name), c.expected);
    }
}

TEST(StoreStateRecords, AContextLinkIsIdentifiedByKindAndLowerCasedValue)
{
    const cindral::CaptureContextLink project{cindral::CaptureContextLink::Kind::project, QStringLiteral("Alpha Launch")};
    EXPECT_EQ(project.id(), QStringLiteral("project:alpha launch"));
    const cindral::CaptureContextLink topic{cindral::CaptureContextLink::Kind::topic, QStringLiteral("#Ideas")};
    EXPECT_EQ(topic.id(), QStringLiteral("topic:#ideas"));
}
