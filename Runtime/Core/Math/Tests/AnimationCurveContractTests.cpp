/*
 * Checks that reading a curve key outside the stored ones breaks a contract, through both the
 * const and the mutable accessor. Where asserts are compiled out there is nothing to catch, so the
 * test skips itself.
 */
#include "Runtime/Base/Testing/ContractCheck.h"
#include "Runtime/Core/Math/AnimationCurve.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace
{
TEST(AnimationCurveContract, KeysAreReadOnlyByAnIndexBelowTheCount)
{
    if (!kAssertsEnabled)
        GTEST_SKIP() << kContractsUnchecked;
    AnimationCurve curve;
    curve.AddKey(AnimationCurve::Keyframe(0.5f, 2.0f));
    {
        ContractCheck check;
        EXPECT_EQ(curve.GetKey(0).value, 2.0f);
    }
    const AnimationCurve& constCurve = curve;
    // With one key, -1 and 1 are the nearest indices on either side of the valid 0.
    for (int index : {-1, 1})
    {
        SCOPED_TRACE(index);
        EXPECT_THAT(BrokenContract([&] { curve.GetKey(index); }), ::testing::HasSubstr("index < GetKeyCount()"));
        EXPECT_THAT(BrokenContract([&] { constCurve.GetKey(index); }), ::testing::HasSubstr("index < GetKeyCount()"));
    }
    EXPECT_THAT(BrokenContract([] { AnimationCurve().GetKey(0); }), ::testing::HasSubstr("index < GetKeyCount()"));
}
} // namespace
