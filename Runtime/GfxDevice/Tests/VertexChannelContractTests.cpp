/*
 * Checks that the default channel layout functions answer for the first and last channel and break
 * their contract just outside that range.
 */
#include "Runtime/Base/Testing/ContractCheck.h"
#include "Runtime/GfxDevice/BufferedVBO.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
TEST(VertexChannelContract, DefaultLayoutsAreAskedOnlyForRealChannels)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    {
        ContractCheck check;
        EXPECT_EQ(GetDefaultChannelByteSize(0), 12);
        EXPECT_EQ(GetDefaultChannelDimension(kShaderChannelCount - 1), 4);
    }
    // The nearest invalid value on either side; both must report the same condition text.
    for (int channel : {-1, kShaderChannelCount})
    {
        SCOPED_TRACE(channel);
        EXPECT_THAT(BrokenContract([&] { GetDefaultChannelByteSize(channel); }),
                    ::testing::HasSubstr("channel < kShaderChannelCount"));
        EXPECT_THAT(BrokenContract([&] { GetDefaultChannelDimension(channel); }),
                    ::testing::HasSubstr("channel < kShaderChannelCount"));
    }
}
} // namespace
