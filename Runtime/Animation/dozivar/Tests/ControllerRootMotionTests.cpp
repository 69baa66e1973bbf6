/*
 * Checks how root motion is taken from the playing clips, combined over the layers, removed from
 * the bone's values and added to the avatar's transform. A rig's Step evaluates a frame and leaves
 * the motion and the remaining bone values in its outputs; EvaluateAvatarRoot then applies the
 * frame's delta to the avatar memory, so it has to follow each Step whose motion should count. The
 * AvatarRoot tests skip the controller and fill in the delta by hand. The last test runs two ways
 * of removing the motion on equal inputs and compares the results byte by byte.
 */
#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"
#include "Runtime/Animation/dozivar/Testing/ControllerRig.h"
#include "Runtime/Animation/dozivar/Testing/Float4Expect.h"
#include "Runtime/Animation/dozivar/Testing/SkeletonBuilder.h"
#include "Runtime/Animation/dozivar/animation/AvatarRootMotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

using namespace dozivar;
using namespace dozivar_testing;
using dozivar::testing::Near;

namespace
{
MachineDescription WalkingMachine()
{
    MachineDescription machine;
    machine.states.resize(1);
    return machine;
}

// Each layer gets a one-state machine of its own, and any machine index already in the layer is
// overwritten. Layer j therefore plays clip j, and the two lists should be equally long.
RigDescription RootBoneRig(std::vector<RigClip> clips, std::vector<RigLayer> layers = {RigLayer{}})
{
    RigDescription rig;
    rig.machines.assign(layers.size(), WalkingMachine());
    for (std::uint32_t j = 0; j < layers.size(); ++j)
        layers[j].machine = j;
    rig.layers = std::move(layers);
    rig.clips = std::move(clips);
    rig.rootBone = true;
    return rig;
}

// The time of machine 0's current state. It keeps growing over the loops instead of wrapping at 1,
// which lets a test use it as a count of cycles.
float StateTime(ControllerRig& rig) { return rig.Workspace().m_StateMachineOutputs[0]->m_CurrentStateOutput.m_StateTime; }

// The order matters: the step produces the delta that the second call adds to the avatar. Called
// the other way round, the avatar would lag one frame behind.
void StepAndMoveAvatar(ControllerRig& rig, float deltaTime)
{
    rig.Step(deltaTime);
    EvaluateAvatarRoot(rig.Avatar(), rig.Input(), rig.Output(), rig.Memory(), rig.EvalWorkspace());
}
} // namespace

// A step of 0.07 does not divide a cycle evenly, so frames cross the loop point: the 14th ends at
// 0.98 and the 15th at 1.05. The motion on both sides of the wrap must be counted. After 143
// frames the time is about 10.01, and the avatar should stand near (10.01, 0, 20.02).
TEST(ControllerRootMotion, LoopingWalkMovesTheAvatarOneWalkPerCycle)
{
    RigClip walk;
    walk.walk = float4(1, 0, 2, 0);
    walk.loop = true;
    ControllerRig rig(RootBoneRig({walk}));
    for (int frame = 0; frame < 143; ++frame)
        StepAndMoveAvatar(rig, 0.07f);
    const float cycles = StateTime(rig);
    ASSERT_GT(cycles, 10.0f);
    EXPECT_TRUE(Near(rig.Memory().m_AvatarX.t, float4(cycles, 0, 2 * cycles, 0), 1e-3f));
}

TEST(ControllerRootMotion, BoneValuesAreLeftRelativeToTheMotion)
{
    RigClip clip;
    clip.x = 3;
    clip.walk = float4(1, 0, 2, 0);
    ControllerRig rig(RootBoneRig({clip}));
    // This is the first frame, so the motion since the start and the delta of the frame are the
    // same, half of the clip's walk.
    rig.Step(0.5f);
    ASSERT_NEAR(StateTime(rig), 0.5f, 1e-6f);
    EXPECT_TRUE(Near(rig.RootMotion().m_MotionX.t, float4(0.5f, 0, 1, 0)));
    EXPECT_TRUE(Near(rig.RootMotion().m_DX.t, float4(0.5f, 0, 1, 0)));
    // The bone at x = 3 seen from the motion at (0.5, 0, 1).
    EXPECT_TRUE(Near(rig.Output().m_AnimatedValues->m_PositionValues[0], float4(2.5f, 0, -1, 0)));
}

// Binding indices handed to an animator later are read again: the bone's
// position unbound after some frames is left as the clip gives it, as in an
// animator bound so from the start.
TEST(ControllerRootMotion, BindingIndicesHandedOverLaterAreReadAgain)
{
    RigClip clip;
    clip.x = 3;
    clip.walk = float4(1, 0, 2, 0);
    clip.loop = true;
    ControllerRig rebound(RootBoneRig({clip}));
    ControllerRig unbound(RootBoneRig({clip}));
    // Three entries for each of the two skeleton nodes, with -1 for a part that has no value. The
    // bindings hold a pointer to this array, so it must live through the loop.
    std::int32_t none[6] = {-1, -1, -1, -1, -1, -1};
    unbound.Bindings().m_SkeletonBindingIndices = none;
    for (int frame = 0; frame < 6; ++frame)
    {
        if (frame == 3)
            rebound.Bindings().m_SkeletonBindingIndices = none;
        StepAndMoveAvatar(rebound, 0.1f);
        StepAndMoveAvatar(unbound, 0.1f);
        const float4& a = rebound.Output().m_AnimatedValues->m_PositionValues[0];
        const float4& b = unbound.Output().m_AnimatedValues->m_PositionValues[0];
        // The results must differ before the switch as well as agree after it. In frame 0 the
        // bound bone has the motion taken out and sits at x = 2.9, while the unbound one keeps the
        // clip's 3. If indices read earlier were still in use at frame 3, the two would go on
        // differing.
        EXPECT_EQ(frame >= 3, std::memcmp(&a, &b, sizeof(float4)) == 0) << "frame " << frame;
    }
}

// Over a step of 0.2 the base layer alone moves (0.2, 0, 0) and the upper clip alone (0, 0, 0.4).
// An override mixes the two by its weight: at 0.5 that gives (0.1, 0, 0.2), at 0 the base motion
// and at 1 only the upper one.
TEST(ControllerRootMotion, LayersFoldTheirMotionByModeAndWeight)
{
    struct Case
    {
        const char* name;
        bool additive;
        float weight;
        float4 delta;
    };
    const Case cases[] = {
        {"override at half weight", false, 0.5f, float4(0.1f, 0, 0.2f, 0)},
        // Clips of an additive layer carry no root motion.
        {"additive at half weight", true, 0.5f, float4(0.2f, 0, 0, 0)},
        {"override at weight 0", false, 0.0f, float4(0.2f, 0, 0, 0)},
        {"override at full weight", false, 1.0f, float4(0, 0, 0.4f, 0)},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RigClip base;
        base.walk = float4(1, 0, 0, 0);
        RigClip upper;
        upper.walk = float4(0, 0, 2, 0);
        RigLayer second;
        second.additive = c.additive;
        second.weight = c.weight;
        ControllerRig rig(RootBoneRig({base, upper}, {RigLayer{}, second}));
        rig.Step(0.2f);
        EXPECT_TRUE(Near(rig.RootMotion().m_DX.t, c.delta));
    }
}

// Here the additive layer is the lowest and has nothing beneath it, and still its clip may not
// move the root. The delta must be exactly the identity, not merely close to it.
TEST(ControllerRootMotion, AdditiveLayerClipsMoveNoRoot)
{
    RigClip clip;
    clip.walk = float4(1, 0, 0, 0);
    RigLayer additive;
    additive.additive = true;
    ControllerRig rig(RootBoneRig({clip}, {additive}));
    rig.Step(0.2f);
    EXPECT_EQ(rig.RootMotion().m_DX, xform());
}

// The pivot is a point on the line between the feet: weight 0 puts it on the left foot, 1 on the
// right and 0.5 halfway. A foot that moves pushes the weight towards the other, so it rises to
// about 0.833 when only the left one walks.
TEST(ControllerRootMotion, HumanFeetSetThePivotBetweenThem)
{
    struct Case
    {
        const char* name;
        float4 leftFootWalk;
        float pivotWeight;
    };
    const Case cases[] = {
        {"both feet still", float4(0, 0, 0, 0), 0.5f},
        // The left foot moves at 1 per second: the pivot goes toward the right.
        {"left foot walking", float4(1, 0, 0, 0), 1.25f / 1.5f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        RigDescription description;
        description.machines = {WalkingMachine()};
        description.layers = {RigLayer{}};
        RigClip clip;
        // In a humanoid rig the clip's walk moves the left foot, while the right one stays still.
        clip.walk = c.leftFootWalk;
        description.clips = {clip};
        description.humanoid = true;
        ControllerRig rig(description);
        rig.Step(0.02f);
        rig.Step(0.02f);
        // The speed is per second and not per frame: the foot covers 0.02 in a step of 0.02, which
        // gives 1.
        EXPECT_NEAR(rig.EvalWorkspace().m_LeftFootSpeed, c.leftFootWalk.x, 1e-4f);
        EXPECT_NEAR(rig.EvalWorkspace().m_RightFootSpeed, 0.0f, 1e-6f);
        EXPECT_NEAR(rig.Memory().m_PivotWeight, c.pivotWeight, 1e-5f);
        const float4 left = rig.Output().m_HumanPose->m_GoalArray[0].m_X.t;
        const float4 right = rig.Output().m_HumanPose->m_GoalArray[1].m_X.t;
        // Goal 0 is the left foot and goal 1 the right; the pivot is checked against the positions
        // in the output of the same frame.
        EXPECT_TRUE(Near(rig.Memory().m_Pivot, left + (right - left) * c.pivotWeight));
    }
}

TEST(AvatarRoot, HumanoidDeltaIsScaledByTheHuman)
{
    HumanRig human;
    human.human->m_Scale = 2;
    memory::ChainedAllocator alloc;
    AvatarConstant* avatar = CreateAvatarConstant(nullptr, nullptr, nullptr, human.human, nullptr, -1, xform(), alloc);
    EvaluationOutput* output = CreateEvaluationOutput(*avatar, true, alloc);
    ASSERT_NE(output->m_RootMotion, nullptr);
    // The delta is written directly, so the result depends only on the step that moves the avatar:
    // a forward motion of 1 times the human's scale of 2 gives 2.
    output->m_RootMotion->m_DX.t = float4(0, 0, 1, 0);
    AvatarMemory memory;
    EvaluationInput input;
    EvaluationWorkspace workspace;
    EvaluateAvatarRoot(*avatar, input, *output, memory, workspace);
    EXPECT_TRUE(Near(memory.m_AvatarX.t, float4(0, 0, 2, 0)));

    // An avatar without human or root-motion bone does not move.
    AvatarConstant* still = CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, xform(), alloc);
    AvatarMemory stillMemory;
    EvaluateAvatarRoot(*still, input, *output, stillMemory, workspace);
    EXPECT_EQ(stillMemory.m_AvatarX, xform());
}

// A finite delta is reported as true and left as it was. A single NaN, here in the rotation, makes
// the result false and resets the whole delta to the identity, including the valid translation, so
// no part of a broken motion reaches the avatar.
TEST(AvatarRoot, NonFiniteDeltaIsRefused)
{
    RootMotionOutput motion;
    EXPECT_TRUE(RefuseNonFiniteRootMotion(motion));
    motion.m_DX.t = float4(1, 2, 3, 0);
    EXPECT_TRUE(RefuseNonFiniteRootMotion(motion));
    EXPECT_EQ(motion.m_DX.t, float4(1, 2, 3, 0));
    motion.m_DX.q = float4(std::nanf(""), 0, 0, 1);
    EXPECT_FALSE(RefuseNonFiniteRootMotion(motion));
    EXPECT_EQ(motion.m_DX, xform());
}

// Taking the root motion out of a bone's values: the short form for a bone
// right under the chain's root against the pass through the chain's poses,
// bit for bit, over bound parts, root-motion bone indices, motions and
// values with signed zeros, unnormalised and zero rotations, zero scales and
// NaNs.

namespace
{
struct BoundParts
{
    bool position, rotation, scale;
};

// A root and its child over a value array of one position, rotation and
// scale, the child's parts bound as asked.
class ChildBoneRemoval
{
public:
    ChildBoneRemoval(BoundParts bound, std::int32_t rootMotionBone)
    {
        Skeleton* chain = BuildSkeleton({-1, 0}, {}, {}, m_Alloc);
        SkeletonPose* pose = Skeleton::CreateSkeletonPose(*chain, m_Alloc);
        // The child's rest pose is far from the identity: moved, rotated by a unit quaternion
        // (0.36 + 0.64 = 1) and scaled by 2. A form that treated an unbound part as identity would
        // not pass for one that takes it from this pose.
        pose->m_X[1] = xform{float4(0.5f, 2, -1, 0), float4(0.6f, 0, 0, 0.8f), float4(2, 2, 2, 1)};
        m_Avatar = CreateAvatarConstant(chain, pose, pose, nullptr, chain, rootMotionBone, xform(), m_Alloc);
        ValueArrayConstant* constant = NewRecord<ValueArrayConstant>(m_Alloc);
        constant->m_Count = 3;
        constant->m_ValueArray = NewRecords<ValueConstant>(m_Alloc, 3);
        constant->m_ValueArray[0] = ValueConstant{1, 0, kPositionType, 0};
        constant->m_ValueArray[1] = ValueConstant{2, 0, kQuaternionType, 0};
        constant->m_ValueArray[2] = ValueConstant{3, 0, kScaleType, 0};
        m_Values = CreateValueArray(constant, m_Alloc);
        m_Bindings.m_AvatarConstant = m_Avatar;
        m_Bindings.m_SkeletonNodeCount = 2;
        m_Bindings.m_SkeletonBindingIndices = NewRecords<std::int32_t>(m_Alloc, 6);
        // The indices lie node by node as position, rotation and scale, so the first three belong
        // to the root, which is never bound, and the last three to the child. Each value is the
        // first of its type, hence index 0 for a bound part.
        const std::int32_t indices[6] = {-1, -1, -1, bound.position ? 0 : -1, bound.rotation ? 0 : -1, bound.scale ? 0 : -1};
        std::memcpy(m_Bindings.m_SkeletonBindingIndices, indices, sizeof(indices));
        m_Local = Skeleton::CreateSkeletonPose(*chain, m_Alloc);
        m_Global = Skeleton::CreateSkeletonPose(*chain, m_Alloc);
    }

    // The values after each removal, from the same start.
    void Remove(const xform& bone, const xform& motion, xform& shortForm, xform& throughPoses)
    {
        shortForm = Run(bone, motion, RemoveRootMotionFromBoneValues);
        throughPoses = Run(bone, motion, RemoveRootMotionFromChainValues);
    }

private:
    using Removal = void (*)(const AnimatorEvaluationBindings&, const xform&, ValueArray&, SkeletonPose&, SkeletonPose&);
    // The removal changes the value array in place, so all three values are written again first;
    // otherwise the second form would start from the first one's result. Unbound parts are set and
    // returned too, which reveals a form that touches a value it should leave alone.
    xform Run(const xform& bone, const xform& motion, Removal removal)
    {
        m_Values->m_PositionValues[0] = bone.t;
        m_Values->m_QuaternionValues[0] = bone.q;
        m_Values->m_ScaleValues[0] = bone.s;
        removal(m_Bindings, motion, *m_Values, *m_Local, *m_Global);
        return xform{m_Values->m_PositionValues[0], m_Values->m_QuaternionValues[0], m_Values->m_ScaleValues[0]};
    }

    memory::ChainedAllocator m_Alloc;
    AvatarConstant* m_Avatar = nullptr;
    ValueArray* m_Values = nullptr;
    AnimatorEvaluationBindings m_Bindings;
    SkeletonPose* m_Local = nullptr;
    SkeletonPose* m_Global = nullptr;
};

// Comparing bytes is stricter than == in one way and looser in another: 0 and -0 count as
// different, while two NaNs with the same bits count as equal, so cases with NaN inputs can be
// checked as well.
bool SameXformBits(const xform& a, const xform& b) { return std::memcmp(&a, &b, sizeof(xform)) == 0; }

// The sign bit is marked separately for each of the twelve components, because == and ordinary
// arithmetic hide the difference between the two zeros that the byte comparison reports.
std::string DescribeXformBits(const xform& x)
{
    std::string text;
    for (const float4* v : {&x.t, &x.q, &x.s})
        for (float f : {v->x, v->y, v->z, v->w})
            text += std::to_string(f) + (std::signbit(f) ? "(-) " : " ");
    return text;
}
} // namespace

// Two bone indices, six sets of bound parts, seven bones and four motions give 336 comparisons. No
// expected values are stored; the pass through the poses serves as the reference for the short
// form.
TEST(RootMotionRemoval, ChildBoneShortFormMatchesThePassThroughThePoses)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const float inf = std::numeric_limits<float>::infinity();
    // Negative zeros are spread over these values because -0 + 0 gives +0: a form that adds a zero
    // where the other skips the addition ends up with different bits. The very large, tiny and
    // infinite numbers do the same for the order of operations, since rounding, overflow and inf -
    // inf depend on it.
    const xform bones[] = {
        xform{float4(3, 0, 0, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1)},
        xform{float4(-0.0f, -0.0f, 0, -0.0f), float4(-0.0f, 0, -0.0f, 1), float4(-0.0f, 1, 1, 1)},
        xform{float4(1.5f, -2.25f, 7, 0), float4(0.3f, -0.4f, 0.1f, 0.7f), float4(0.5f, 3, 0, 1)},
        xform{float4(1e30f, -1e-30f, tiny, 0), float4(0, 0, 0, 0), float4(1e-20f, 1e20f, 2, 1)},
        xform{float4(nan, 1, 2, 0), float4(nan, 0, 0, 1), float4(1, nan, 1, 1)},
        xform{float4(-0.0f, inf, -2, 0), float4(0, 0, 0, 1), float4(1, 1, 1, 1)},
        xform{float4(-inf, -0.0f, 1e-38f, -0.0f), float4(0, 0, 0, 1), float4(1, 1, 1, 1)},
    };
    // The identity comes first, as even a motion that changes nothing must leave the same bits.
    // The second turns 45 degrees about y, the third has a rotation that is not of unit length and
    // a zero scale, and the last is an identity rotation written with w = -1.
    const xform motions[] = {
        xform(),
        xform{float4(0.5f, 0, 1, 0), float4(0, 0.38268343f, 0, 0.92387953f), float4(1, 1, 1, 1)},
        xform{float4(-2, 1, 0.25f, 0), float4(0.1f, 0.2f, 0.3f, 0.9f), float4(2, 0.5f, 0, 1)},
        xform{float4(-0.0f, 0, -0.0f, 0), float4(0, -0.0f, 0, -1), float4(-1, 1, 1e-38f, 1)},
    };
    const BoundParts parts[] = {{true, false, false}, {false, true, false}, {false, false, true},
                                {true, true, true},  {true, false, true},  {false, false, false}};
    // Index 1 makes the child itself the root-motion bone, index 0 its parent.
    for (const std::int32_t rootMotionBone : {1, 0})
        for (const BoundParts& bound : parts)
        {
            // One set of arrays serves all 28 pairs of bone and motion, which works because every
            // run writes its start values again.
            ChildBoneRemoval removal(bound, rootMotionBone);
            for (const xform& bone : bones)
                for (const xform& motion : motions)
                {
                    xform shortForm, throughPoses;
                    removal.Remove(bone, motion, shortForm, throughPoses);
                    EXPECT_TRUE(SameXformBits(shortForm, throughPoses))
                        << "bone index " << rootMotionBone << " bound " << bound.position << bound.rotation << bound.scale
                        << "\n bone " << DescribeXformBits(bone) << "\n motion " << DescribeXformBits(motion) << "\n short "
                        << DescribeXformBits(shortForm) << "\n poses " << DescribeXformBits(throughPoses);
                }
        }
}
