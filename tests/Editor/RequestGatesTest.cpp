#include "Editor/RequestGates.h"

#include <gtest/gtest.h>

using namespace cindral;

TEST(RequestGatesTest, LatestRequestGateAcceptsOnlyTheNewestToken)
{
    LatestRequestGate gate;
    EXPECT_TRUE(gate.accepts(0));
    const uint64_t first = gate.begin();
    EXPECT_EQ(first, 1u);
    EXPECT_FALSE(gate.accepts(0));
    const uint64_t second = gate.begin();
    EXPECT_FALSE(gate.accepts(first));
    EXPECT_TRUE(gate.accepts(second));

    // Copies evolve independently.
    LatestRequestGate copy = gate;
    copy.begin();
    EXPECT_TRUE(gate.accepts(second));
    EXPECT_FALSE(copy.accepts(second));
}

TEST(RequestGatesTest, SingleFlightGateRefusesWhileInFlight)
{
    SingleFlightGate gate;
    EXPECT_FALSE(gate.isInFlight());
    gate.finish();
    EXPECT_FALSE(gate.isInFlight());
    EXPECT_TRUE(gate.begin());
    EXPECT_TRUE(gate.isInFlight());
    EXPECT_FALSE(gate.begin());
    EXPECT_TRUE(gate.isInFlight());
    gate.finish();
    EXPECT_TRUE(gate.begin());
}
