// The hand: finger tables and names, and hand poses turned into the local
// rotations of the finger nodes.
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/Testing/SkeletonBuilder.h"
#include "Runtime/Animation/dozivar/human/Hand.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <gtest/gtest.h>

#include <string>

using namespace dozivar;
using namespace dozivar_testing;
using dozivar::testing::Near;

namespace
{
// A wrist (node 0) and three phalanges (nodes 1-3) in a chain, all with
// independent-angle axes of +-1 radian.
struct FingerRig
{
    // The skeleton and the pose live in this allocator's memory and the two pointers only refer to
    // it, so they are good for as long as the rig is.
    memory::ChainedAllocator blobs;
    Skeleton* skeleton = nullptr;
    SkeletonPose* local = nullptr;
    Hand hand;

    FingerRig()
    {
        // The first list gives each node's parent, with -1 for the root. The last one points all
        // four nodes at the single axes entry.
        skeleton = BuildSkeleton({-1, 0, 1, 2}, {MakeAxes(0, -1, 1)}, {0, 0, 0, 0}, blobs);
        local = Skeleton::CreateSkeletonPose(*skeleton, blobs);
    }
    // Turns a node's rotation back into angles about its axes. With limits of -1 and 1 a muscle
    // value of 0.5 reads back as 0.5, so the tests can compare muscle values directly.
    float4 ValuesOf(std::int32_t node) const
    {
        float4 values;
        Skeleton::GetAxisValues(values, *skeleton, *local, node);
        return values;
    }
};
} // namespace

TEST(Hand, NewHandMapsNothingAndNewPoseIsAtRest)
{
    const Hand hand;
    for (std::int32_t node : hand.m_HandBoneIndex)
        EXPECT_EQ(node, -1);
    const HandPose pose;
    EXPECT_EQ(pose.m_GrabX, xform());
    for (float value : pose.m_DoFArray)
        EXPECT_EQ(value, 0);
    EXPECT_EQ(pose.m_Override + pose.m_CloseOpen + pose.m_InOut + pose.m_Grab, 0);
}

TEST(Hand, NamePieces)
{
    struct Case
    {
        // A function pointer lets one table cover the three name lookups.
        const char* (*lookup)(std::uint32_t);
        std::uint32_t index;
        const char* name;
    };
    const Case cases[] = {
        {GetFingerName, 0, "Thumb"},         {GetFingerName, 4, "Little"},          {GetPhalanxName, 0, "Proximal"},
        {GetPhalanxName, 1, "Intermediate"}, {GetPhalanxName, 2, "Distal"},         {GetFingerMuscleName, 0, "1 Stretched"},
        {GetFingerMuscleName, 1, "Spread"},  {GetFingerMuscleName, 3, "3 Stretched"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(std::string(c.lookup(c.index)), c.name);
    // Three phalanges to a finger: 4 * 3 + 2 = 14, the last bone. With four muscles to a finger, 4
    // * 4 + 3 = 19 is the last muscle.
    EXPECT_EQ(FingerBoneIndex(4, 2), 14u);
    EXPECT_EQ(HandMuscleIndex(4, 3), 19u);
}

// The spread turns the proximal bone about y, while each stretch turns its own phalanx about z.
TEST(Hand, EachFingerMuscleTurnsOnlyItsPhalanxOnItsAxis)
{
    struct Case
    {
        std::uint32_t muscle;
        std::int32_t node;
        float4 values;
    };
    const Case cases[] = {
        {kProximalStretched, 1, float4(0, 0, 0.5f, 0)},
        {kFingerSpread, 1, float4(0, 0.5f, 0, 0)},
        {kIntermediateStretched, 2, float4(0, 0, 0.5f, 0)},
        {kDistalStretched, 3, float4(0, 0, 0.5f, 0)},
    };
    for (const Case& c : cases)
    {
        // A new rig for each case, so no rotation is left over from the one before.
        FingerRig rig;
        // Phalanges 0 to 2 of finger 2 go to nodes 1 to 3; every other finger stays at -1, not
        // mapped.
        for (std::uint32_t phalanx = 0; phalanx < kPhalanxCount; ++phalanx)
            rig.hand.m_HandBoneIndex[FingerBoneIndex(2, phalanx)] = std::int32_t(phalanx + 1);
        HandPose pose;
        pose.m_DoFArray[HandMuscleIndex(2, c.muscle)] = 0.5f;
        pose.m_DoFArray[HandMuscleIndex(1, c.muscle)] = 0.9f; // another finger, not mapped
        HandPoseToSkeletonPose(rig.hand, *rig.skeleton, pose, *rig.local);
        for (std::int32_t node = 1; node <= 3; ++node)
            EXPECT_TRUE(Near(rig.ValuesOf(node), node == c.node ? c.values : float4(), 1e-5f))
                << "muscle " << c.muscle << " node " << node;
        // Exact, as the wrist's rotation must not be written at all.
        EXPECT_EQ(rig.local->m_X[0].q, float4(0, 0, 0, 1)) << "the wrist is no finger bone";
    }
}

TEST(Hand, FingerWithOnlyItsProximalBoneTurnsOnlyThatNode)
{
    FingerRig rig;
    rig.hand.m_HandBoneIndex[FingerBoneIndex(1, 0)] = 1;
    HandPose pose;
    // The four muscles get 0.25, 0.5, 0.75 and 1. The first two belong to the proximal bone and
    // come back as z 0.25 and y 0.5; the other two have no mapped bone to turn.
    for (std::uint32_t muscle = 0; muscle < kFingerMuscleCount; ++muscle)
        pose.m_DoFArray[HandMuscleIndex(1, muscle)] = 0.25f * float(muscle + 1);
    HandPoseToSkeletonPose(rig.hand, *rig.skeleton, pose, *rig.local);
    EXPECT_TRUE(Near(rig.ValuesOf(1), float4(0, 0.5f, 0.25f, 0), 1e-5f));
    EXPECT_EQ(rig.local->m_X[2].q, float4(0, 0, 0, 1));
    EXPECT_EQ(rig.local->m_X[3].q, float4(0, 0, 0, 1));
}

TEST(Hand, CopyMusclesLeavesTheOtherValues)
{
    // The grab values set in the source must not travel, and the override set in the target must
    // survive.
    HandPose in, out;
    in.m_DoFArray[7] = 0.5f;
    in.m_Grab = 1;
    in.m_GrabX.t = float4(1, 2, 3, 0);
    out.m_Override = 0.25f;
    HandPoseCopyMuscles(in, out);
    EXPECT_EQ(out.m_DoFArray[7], 0.5f);
    EXPECT_EQ(out.m_Grab, 0);
    EXPECT_EQ(out.m_GrabX, xform());
    EXPECT_EQ(out.m_Override, 0.25f);
}
