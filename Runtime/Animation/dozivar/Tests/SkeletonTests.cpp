// Skeleton poses: creation and copies, node look-up and maps, and the
// conversions between local and global transforms.
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/Testing/CountingAllocator.h"
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/animation/Skeleton.h"
#include "Runtime/Animation/dozivar/memory/ChainedAllocator.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

using namespace dozivar;
using namespace dozivar_testing;
using dozivar::testing::Near;

namespace
{
// Node i takes parents[i] and ids[i], so ids must be at least as long as parents; a parent of -1
// marks a root. Nothing is freed here, so alloc must outlive the skeleton. With no parents the
// function returns before it sets the node and ID pointers.
Skeleton* MakeSkeletonOf(const std::vector<std::int32_t>& parents, const std::vector<std::uint32_t>& ids,
                         memory::Allocator& alloc)
{
    Skeleton* skeleton = NewRecord<Skeleton>(alloc);
    skeleton->m_Count = std::uint32_t(parents.size());
    if (parents.empty())
        return skeleton;
    Node* nodes = NewRecords<Node>(alloc, skeleton->m_Count);
    std::uint32_t* nodeIds = NewRecords<std::uint32_t>(alloc, skeleton->m_Count);
    for (std::size_t i = 0; i < parents.size(); ++i)
    {
        nodes[i].m_ParentId = parents[i];
        nodeIds[i] = ids[i];
    }
    skeleton->m_Node = nodes;
    skeleton->m_ID = nodeIds;
    return skeleton;
}

xform MakeX(float4 t, float4 q, float4 s)
{
    xform x;
    x.t = t;
    x.q = QuaternionNormalize(q);
    x.s = s;
    return x;
}
} // namespace

TEST(Skeleton, PoseOfAnEmptySkeletonHasNoArrayAndFreesOnlyItsRecord)
{
    memory::ChainedAllocator blobs;
    CountingAllocator alloc;
    // The skeleton comes from a separate allocator so that alloc counts nothing but the pose, and
    // the live count of 1 below is the pose record alone.
    SkeletonPose* pose = Skeleton::CreateSkeletonPose(*MakeSkeletonOf({}, {}, blobs), alloc);
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(pose->m_Count, 0u);
    EXPECT_TRUE(pose->m_X.IsNull());
    EXPECT_EQ(alloc.Live(), 1u);
    Skeleton::DestroySkeletonPose(pose, alloc);
    Skeleton::DestroySkeletonPose(nullptr, alloc);
}

TEST(Skeleton, NewPoseIsIdentityAndAlignedAndRefusedWithoutMemory)
{
    memory::ChainedAllocator blobs;
    const Skeleton* skeleton = MakeSkeletonOf({-1, 0, 1}, {1, 2, 3}, blobs);
    CountingAllocator alloc;
    SkeletonPose* pose = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    ASSERT_NE(pose, nullptr);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(pose->m_X.Get()) % 16, 0u);
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_EQ(pose->m_X[i], xform());
    Skeleton::DestroySkeletonPose(pose, alloc);

    // A pose with nodes needs one block for its record and one for its transforms. When the second
    // is refused, creation must return null, not a pose whose count promises an array it lacks.
    CountingAllocator oneBlock(1);
    EXPECT_EQ(Skeleton::CreateSkeletonPose(*skeleton, oneBlock), nullptr);
}

TEST(Skeleton, CopiesTakeTheSmallerCountOrTheIndexMap)
{
    memory::ChainedAllocator alloc;
    std::vector<std::int32_t> parents(10, 0);
    parents[0] = -1;
    SkeletonPose* big = Skeleton::CreateSkeletonPose(*MakeSkeletonOf(parents, std::vector<std::uint32_t>(10), alloc), alloc);
    for (std::uint32_t i = 0; i < 10; ++i)
        big->m_X[i].t = float4(float(i), 0, 0, 0);
    parents.resize(6);
    SkeletonPose* small = Skeleton::CreateSkeletonPose(*MakeSkeletonOf(parents, std::vector<std::uint32_t>(6), alloc), alloc);
    Skeleton::SkeletonPoseCopy(*big, *small);
    for (std::uint32_t i = 0; i < 6; ++i)
        EXPECT_EQ(small->m_X[i].t.x, float(i));

    // A source node without destination (-1) is skipped.
    const std::int32_t index[3] = {5, 0, -1};
    // index[i] is the target of source node i: node 0 goes to 5 and node 1 to 0, hence the 0 at
    // small[5] and the 1 at small[0]. No entry names targets 1 to 4, so they keep the values of
    // the first copy.
    Skeleton::SkeletonPoseCopyIndexed(*big, *small, 3, index);
    EXPECT_EQ(small->m_X[5].t.x, 0.0f);
    EXPECT_EQ(small->m_X[0].t.x, 1.0f);
    for (std::uint32_t i = 1; i < 5; ++i)
        EXPECT_EQ(small->m_X[i].t.x, float(i));
}

TEST(Skeleton, FindsNodesAndMapsOneSkeletonOntoAnother)
{
    memory::ChainedAllocator alloc;
    const Skeleton* a = MakeSkeletonOf({-1, 0, 0}, {7, 8, 9}, alloc);
    const Skeleton* b = MakeSkeletonOf({-1, 0, 1, 2}, {9, 7, 7, 4}, alloc);
    EXPECT_EQ(Skeleton::FindNodeIndex(*b, 7), 1) << "the lower of two equal IDs";
    EXPECT_EQ(Skeleton::FindNodeIndex(*b, 8), -1);

    std::int32_t index[3];
    // index has one entry for each node of a and holds the position of the same ID in b: 7 is
    // found at 1, 8 nowhere, 9 at 0.
    Skeleton::BuildIndexArray(index, *a, *b);
    EXPECT_EQ(std::vector<std::int32_t>(index, index + 3), (std::vector<std::int32_t>{1, -1, 0}));
    std::int32_t reverse[4];
    // The reverse map is sized by b and inverts index. Node 2 of b also has ID 7, but index points
    // at node 1, so node 2 gets -1, just like node 3, whose ID 4 does not occur in a.
    Skeleton::BuildReverseIndexArray(reverse, index, *a, *b);
    EXPECT_EQ(std::vector<std::int32_t>(reverse, reverse + 4), (std::vector<std::int32_t>{2, 0, -1, -1}));
}

TEST(Skeleton, LocalToGlobalAndBackKeepsTheChildUnderNonUniformScale)
{
    memory::ChainedAllocator alloc;
    const Skeleton* skeleton = MakeSkeletonOf({-1, 0, 1}, {1, 2, 3}, alloc);
    SkeletonPose* local = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    SkeletonPose* global = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    SkeletonPose* back = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    local->m_X[0] = MakeX(float4(1, 2, 3, 0), float4(0, 0.3826834f, 0, 0.9238795f), float4(2, 1, 1, 1));
    local->m_X[1] = MakeX(float4(0, 1, -1, 0), float4(0.2f, 0, 0.1f, 1), float4(1, 3, 1, 1));
    local->m_X[2] = MakeX(float4(0.5f, 0, 2, 0), float4(0, 0.1f, 0.4f, 1), float4(1, 1, 0.5f, 1));
    Skeleton::ComputeGlobalPose(*skeleton, *local, *global);

    // The root's scale is applied before its rotation: no shear.
    const float4 expected = float4(1, 2, 3, 0) + QuaternionRotate(local->m_X[0].q, float4(0, 1, -1, 0));
    // The offset (0, 1, -1) has no x part, so the root's x scale of 2 leaves it alone and the
    // expected value needs no scale. A 45 degree turn about y gives about (-0.707, 1, -0.707), so
    // x ends near 0.293; scaling after the turn would give -0.414.
    EXPECT_TRUE(Near(global->m_X[1].t, expected));

    // The walk runs from node 2 up to and including root 0, so it fills all three nodes of back.
    // Undoing the parents adds rounding error, hence the wider tolerance.
    Skeleton::ComputeLocalChain(*skeleton, *global, *back, 2, 0);
    for (std::uint32_t i = 0; i < 3; ++i)
        EXPECT_TRUE(Near(back->m_X[i], local->m_X[i], 1e-4f)) << "node " << i;
}

TEST(Skeleton, ASecondRootKeepsItsLocalPoseAndItsChildrenFollowIt)
{
    memory::ChainedAllocator alloc;
    const Skeleton* skeleton = MakeSkeletonOf({-1, 0, -1, 2}, {1, 2, 3, 4}, alloc);
    SkeletonPose* local = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    SkeletonPose* global = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    local->m_X[0] = MakeX(float4(100, 0, 0, 0), float4(0, 0.3826834f, 0, 0.9238795f), float4(2, 2, 2, 1));
    local->m_X[1] = MakeX(float4(0, 1, 0, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1));
    local->m_X[2] = MakeX(float4(5, 6, 7, 0), float4(0.2f, 0, 0.1f, 1), float4(1, 3, 1, 1));
    local->m_X[3] = MakeX(float4(0, 0, 1, 0), float4(0, 0.1f, 0, 1), float4(1, 1, 1, 1));
    Skeleton::ComputeGlobalPose(*skeleton, *local, *global);

    EXPECT_TRUE(Near(global->m_X[2], local->m_X[2], 0.0f)) << "the second root is not moved by the first";
    const xform child = XformMul(local->m_X[2], local->m_X[3]);
    EXPECT_TRUE(Near(global->m_X[3], child, 0.0f)) << "its child follows it";
    SkeletonPose* chain = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    // chain starts as identity, so node 2 must be written before node 3 reads it as its parent.
    // The tolerance of 0 demands the same result as the full pose, with no rounding difference.
    Skeleton::ComputeGlobalChain(*skeleton, *local, *chain, 3, 2);
    EXPECT_TRUE(Near(chain->m_X[3], global->m_X[3], 0.0f)) << "the pose and the chain walk agree";
}

TEST(Skeleton, ZeroParentScaleGivesTheLargestFiniteScale)
{
    xform parent;
    parent.s = float4(0, 1, 1, 1);
    xform child;
    child.s = float4(1, 1, 1, 1);
    // The x scale is 1 / 0, which has to be capped at FLT_MAX. With infinity in its place, the
    // zero translation could become 0 times infinity, a NaN, whereas 0 times FLT_MAX stays 0.
    const xform local = LocalFromGlobal(parent, child);
    EXPECT_EQ(local.s.x, FLT_MAX);
    EXPECT_TRUE(std::isfinite(local.t.x));
}

TEST(Skeleton, ChainsStopAtTheStopNodeAndRotationChainsTouchOnlyRotations)
{
    memory::ChainedAllocator alloc;
    const Skeleton* skeleton = MakeSkeletonOf({-1, 0, 1, 2}, {1, 2, 3, 4}, alloc);
    SkeletonPose* local = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    SkeletonPose* global = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    for (std::uint32_t i = 0; i < 4; ++i)
        local->m_X[i] = MakeX(float4(1, 0, 0, 0), float4(0, 0, 0.3826834f, 0.9238795f), float4(1, 1, 1, 1));
    // A stored global for node 1 that the chain must read, not recompute.
    global->m_X[1].t = float4(10, 0, 0, 0);
    global->m_X[0].t = float4(-5, 0, 0, 0);

    // Start and stop are the same node, so one node is computed, from the stored global of its
    // parent. That parent's rotation is still identity, so x is 10 + 1 = 11.
    Skeleton::ComputeGlobalChain(*skeleton, *local, *global, 2, 2);
    EXPECT_TRUE(Near(global->m_X[2].t, float4(11, 0, 0, 0)));
    EXPECT_EQ(global->m_X[1].t.x, 10.0f) << "above the stop node nothing changes";
    EXPECT_EQ(global->m_X[0].t.x, -5.0f);

    // Now node 1 is inside the chain and its stored 10 is overwritten: node 0's stored -5 plus the
    // local 1 gives -4.
    Skeleton::ComputeGlobalChain(*skeleton, *local, *global, 3, 1);
    EXPECT_EQ(global->m_X[0].t.x, -5.0f);
    EXPECT_TRUE(Near(global->m_X[1].t, float4(-4, 0, 0, 0)));

    const float4 before = global->m_X[3].t;
    global->m_X[0].q = float4(0, 0, 0, 1);
    // Stop node 0 is computed as well, from its local rotation. Were the identity just stored for
    // it kept, node 3 would show three turns of 45 degrees, not four. A quaternion and its
    // negative are the same rotation, so either sign passes.
    Skeleton::ComputeGlobalRotationChain(*skeleton, *local, *global, 3, 0);
    EXPECT_EQ(global->m_X[3].t, before);
    EXPECT_TRUE(Near(global->m_X[3].q, float4(0, 0, 1, 0), 1e-5f) || Near(global->m_X[3].q, float4(0, 0, -1, 0), 1e-5f))
        << "four eighth turns about z";

    SkeletonPose* rotations = Skeleton::CreateSkeletonPose(*skeleton, alloc);
    Skeleton::ComputeLocalRotationChain(*skeleton, *global, *rotations, 3, 0);
    for (std::uint32_t i = 0; i < 4; ++i)
    {
        EXPECT_TRUE(Near(rotations->m_X[i].q, local->m_X[i].q)) << i;
        EXPECT_EQ(rotations->m_X[i].t, float4()) << "translations untouched";
    }
}
