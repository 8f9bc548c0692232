#include "Editor/DocumentRevisionState.h"
#include "Editor/EditorNavigationHistory.h"
#include "Editor/MarkdownPreviewRequests.h"
#include "Editor/RequestGates.h"

#include <gtest/gtest.h>

using namespace cindral;

// Records built without explicit values start from these states.
TEST(InitialValuesTest, EditorRecordsStartEmpty)
{
    const DocumentRevisionState state(u"text"_qs);
    EXPECT_EQ(state.scheduledSave, std::nullopt);
    EXPECT_EQ(state.observedExternal, std::nullopt);

    const EditorNavigationLocation location{u"id"_qs, u"/v/a.md"_qs};
    EXPECT_EQ(location.vaultID, std::nullopt);
    EXPECT_EQ(location.scrollPosition, std::nullopt);
    EXPECT_EQ(location.scrollFraction, std::nullopt);

    const EditorNavigationHistory history;
    EXPECT_TRUE(history.back().isEmpty());
    EXPECT_TRUE(history.forward().isEmpty());
    EXPECT_EQ(history.current(), std::nullopt);

    const MarkdownPreviewRequests requests;
    EXPECT_EQ(requests.generation(), 0u);
    EXPECT_FALSE(requests.isClosed());
    EXPECT_EQ(requests.inFlightCount(), 0);

    const LatestRequestGate latest;
    EXPECT_TRUE(latest.accepts(0));
    EXPECT_FALSE(SingleFlightGate().isInFlight());
}
