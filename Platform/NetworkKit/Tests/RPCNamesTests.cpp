/*
 * Checks interning by pointer identity: equal text gives one address, near-miss text gives
 * another, and IsInternedRPCName judges the pointer rather than what it points to. The second test
 * goes on until the fixed-size block cannot hold more, where names keep a single copy each but the
 * pointer query answers false.
 */
#include "Platform/NetworkKit/RPCNames.h"

#include <string>

#include <gtest/gtest.h>

TEST(RPCNames, ANameHasOneAddressThatOnlyItsCopyHolds)
{
    const std::string held = "RPCNamesTestMove";
    const char* copy = InternRPCName(held);
    EXPECT_EQ(held, copy);
    EXPECT_EQ(copy, InternRPCName(std::string("RPCNamesTestMove")));
    EXPECT_NE(copy, InternRPCName("RPCNamesTestMoved"));
    EXPECT_NE(copy, InternRPCName("RPCNamesTestMov"));
    EXPECT_TRUE(IsInternedRPCName(copy));
    EXPECT_FALSE(IsInternedRPCName(held.c_str())) << "equal text elsewhere is no copy";
    EXPECT_FALSE(IsInternedRPCName("RPCNamesTestNeverMade"));
    EXPECT_FALSE(IsInternedRPCName(nullptr));
    // Copies stay where they are as others are made.
    const std::string longName(100, 'x');
    const char* longCopy = InternRPCName(longName);
    for (int i = 0; i < 1000; ++i)
        InternRPCName("RPCNamesTestFill" + std::to_string(i));
    EXPECT_EQ(longCopy, InternRPCName(longName));
    EXPECT_EQ(copy, InternRPCName(held));
}

TEST(RPCNames, NamesMadeOnceTheBlockIsFullAreStillOneCopyEach)
{
    const std::string filler(1000, 'f');
    const char* last = nullptr;
    // The inclusive bound makes one name more than kSize / 1000, and each is longer than 1000
    // bytes, so together they cannot fit in kSize bytes.
    for (std::size_t i = 0; i <= RPCNameBlock::kSize / filler.size(); ++i)
        last = InternRPCName(filler + std::to_string(i));
    const std::string lastName = filler + std::to_string(RPCNameBlock::kSize / filler.size());
    EXPECT_EQ(lastName, last);
    EXPECT_EQ(last, InternRPCName(lastName));
    EXPECT_FALSE(IsInternedRPCName(last)) << "outside the block, told apart by text";
    EXPECT_TRUE(IsInternedRPCName(InternRPCName(filler + "0")));
}
