/*
 * Tests the index contracts of the default vertex channel queries and of BuiltinShaderParamValues.
 * Valid edge indices must work, and indices just outside must report the violated condition. A
 * last test installs an assertion handler that returns, and checks that access then falls back to
 * element 0. All of them skip when assertions are disabled.
 */
#include "Runtime/Base/Testing/ContractCheck.h"
#include "Runtime/GfxDevice/BufferedVBO.h"
#include "Runtime/GfxDevice/BuiltinShaderParamValues.h"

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
    // One below and one past the valid range. The same text is expected for both, so the message
    // for -1 must show the upper bound too.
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

namespace
{
TEST(BuiltinShaderParamContract, EachKindIsIndexedOnlyWithinItsOwnCount)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    BuiltinShaderParamValues values;
    // A vector index is not a matrix index: the counts differ per kind.
    EXPECT_THAT(BrokenContract([&] { values.GetMatrixParam(kShaderMatBuiltinCount); }),
                ::testing::HasSubstr("index < kShaderMatBuiltinCount"));
    EXPECT_THAT(BrokenContract([&] { values.SetVectorParam(kShaderVecBuiltinCount, Vector4f{}); }),
                ::testing::HasSubstr("index < kShaderVecBuiltinCount"));
    EXPECT_THAT(BrokenContract([&] { values.GetTexEnvParam(-1); }), ::testing::HasSubstr("index >= 0"));
    ContractCheck check;
    // The last valid index must be accepted for writing as well as reading.
    values.SetVectorParam(kShaderVecBuiltinCount - 1, Vector4f{1, 2, 3, 4});
    EXPECT_EQ(values.GetVectorParam(kShaderVecBuiltinCount - 1), (Vector4f{1, 2, 3, 4}));
}
} // namespace

namespace
{
// Shared by all uses of the handler, so the test resets it before counting.
int gReturnedAssertions = 0;
void ReturningHandler(const char*, const char*, int) { ++gReturnedAssertions; }

// An assertion handler may let the program go on; the store is then read and
// written at its first element of the kind, never outside it.
TEST(BuiltinShaderParamContract, AnOutOfRangeIndexPastAReturningHandlerStaysInTheStore)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    BuiltinShaderParamValues values;
    gReturnedAssertions = 0;
    const AssertionHandler previous = SetAssertionHandler(&ReturningHandler);
    // The counts of the other kinds are included because an index may be valid for one kind and
    // outside another, hence a separate flag for each.
    for (int index : {-1, -1000, kShaderVecBuiltinCount, kShaderMatBuiltinCount, kShaderTexEnvBuiltinCount, 1 << 20})
    {
        SCOPED_TRACE(index);
        const bool vectorOut = index < 0 || index >= kShaderVecBuiltinCount;
        const bool matrixOut = index < 0 || index >= kShaderMatBuiltinCount;
        const bool texEnvOut = index < 0 || index >= kShaderTexEnvBuiltinCount;
        // Comparing addresses shows which element was reached, whatever its value.
        EXPECT_EQ(&values.GetVectorParam(index), &values.GetVectorParam(vectorOut ? 0 : index));
        EXPECT_EQ(&values.GetMatrixParam(index), &values.GetMatrixParam(matrixOut ? 0 : index));
        EXPECT_EQ(&values.GetTexEnvParam(index), &values.GetTexEnvParam(texEnvOut ? 0 : index));
    }
    values.SetVectorParam(-1, Vector4f{1, 2, 3, 4});
    // Restored before the remaining checks. The loop uses EXPECT, not ASSERT, so a mismatch cannot
    // return early and leave the counting handler installed.
    SetAssertionHandler(previous);
    EXPECT_EQ(values.GetVectorParam(0), (Vector4f{1, 2, 3, 4}));
    // Without this, the test could pass although no assertion was ever raised.
    EXPECT_GT(gReturnedAssertions, 0);
}
} // namespace
