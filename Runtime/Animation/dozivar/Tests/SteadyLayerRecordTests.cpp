// Layer 0 playing its clip with the masks kept from an earlier frame,
// against the same animator whose layer is evaluated in full every frame:
// animated values, masks, slot weight, evaluated clips and root motion must
// agree bit for bit across state changes, transitions, layer masks, clips
// without some curves, root-bone motion, loop blends, additive and second
// layers and curve-driven parameters.
#include "Runtime/Animation/dozivar/Testing/ControllerRig.h"
#include "Runtime/Animation/dozivar/animation/AvatarRootMotion.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

using namespace dozivar;
using namespace dozivar_testing;

namespace
{
// Derives each clip's values from x and f, so clips made from different pairs differ and playing
// the wrong one shows in the result. Clip(3, 4) has x 3, f 4, start 2, stop 4 and walk (3, 0, 1,
// 0).
RigClip Clip(float x, float f)
{
    RigClip clip;
    clip.x = x;
    clip.f = f;
    clip.startX = x - 1;
    clip.stopX = x + 1;
    clip.walk = float4(x, 0, 1, 0);
    clip.loop = true;
    return clip;
}

RigDescription Rig(std::vector<RigClip> clips, std::vector<RigLayer> layers = {RigLayer{}})
{
    RigDescription rig;
    // One ring state per clip. The count has to be read here, before clips is moved from below; a
    // moved-from vector gives no dependable size.
    rig.machines = {ExitTimeRing(std::uint32_t(clips.size()), 0.75f, 0.3f)};
    rig.layers = std::move(layers);
    rig.clips = std::move(clips);
    return rig;
}

struct Case
{
    std::string name;
    RigDescription rig;
    // Runs once on each of the two rigs after they are built and before the first frame. It may be
    // empty, so the test checks it before the call.
    std::function<void(ControllerRig&)> prepare;
};

// Each push_back stores a copy of the description, so a variant that starts from an earlier one
// can be changed without altering the case already listed.
std::vector<Case> Cases()
{
    std::vector<Case> cases;
    cases.push_back({"generic ring", Rig({Clip(1, 2), Clip(3, 4), Clip(5, 6)}), {}});

    RigDescription masked = Rig({Clip(1, 2), Clip(3, 4)});
    masked.layers[0].writesFloat = false;
    masked.clips[1].hasFloat = false;
    cases.push_back({"a value the layer mask or the clip leaves out", masked, {}});

    RigDescription walking = Rig({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    walking.rootBone = true;
    walking.clips[1].loopBlendPositionY = true; // gravity weight 1 in that state
    // State 0 stays plain while the other two get cycle offsets of opposite sign, one of them also
    // reversed, so the ring passes between differing clip timings with root motion on.
    walking.machines[0].states[1].leafCycleOffset = 0.3f;
    walking.machines[0].states[2].leafCycleOffset = -0.45f;
    walking.machines[0].states[2].reverse = true;
    cases.push_back({"root-bone walk", walking, {}});

    RigDescription walkingClips = Rig({Clip(1, 2), Clip(3, 4)});
    walkingClips.walkingClips = true;
    cases.push_back({"motion curves without a root bone", walkingClips, {}});

    RigDescription loopBlend = Rig({Clip(1, 2), Clip(3, 4)});
    // Only the first of the two clips blends its loop, so the ring alternates between a blended
    // and a plain state.
    loopBlend.clips[0].loopBlend = true;
    loopBlend.rootBone = true;
    cases.push_back({"a loop-blended clip", loopBlend, {}});

    RigDescription additive = Rig({Clip(1, 2), Clip(3, 4)});
    additive.layers[0].additive = true;
    cases.push_back({"an additive layer 0", additive, {}});

    // With position left out and half weight, layer 1 can affect the float but must leave layer
    // 0's position as it was.
    RigLayer over;
    over.weight = 0.5f;
    over.writesPosition = false;
    RigDescription twoLayers = Rig({Clip(1, 2), Clip(3, 4), Clip(5, 6), Clip(7, 8)}, {RigLayer{}, over});
    // Becomes machine 1, the index the second layer is given on the next line. Machine 0 already
    // has four states, one for each clip.
    twoLayers.machines.push_back(ExitTimeRing(2, 0.75f, 0.3f));
    twoLayers.layers[1].machine = 1;
    cases.push_back({"a second layer over layer 0", twoLayers, {}});

    // Layer 1 blends the float from the default where layer 0 masks it out.
    RigDescription underneath = twoLayers;
    underneath.layers[0].writesFloat = false;
    cases.push_back({"a second layer writes what layer 0 masks out", underneath, {}});

    // Layer 1's clips have no constant, so it fills no slot and its motion
    // blend reads the layer's motion as layer 0 left it.
    RigDescription unbound = Rig({Clip(1, 2), Clip(3, 4), Clip(5, 6), Clip(7, 8)}, {RigLayer{}, over});
    unbound.machines.push_back(ExitTimeRing(2, 0.75f, 0.3f));
    unbound.layers[1].machine = 1;
    unbound.rootBone = true;
    cases.push_back({"a root-bone second layer whose clips are missing", unbound, [](ControllerRig& rig) {
                         ClipBinding* bindings = rig.Bindings().m_AnimationSet->m_ClipBindings;
                         bindings[4].m_ClipConstant = nullptr; // machine 1 follows the four states of machine 0
                         bindings[5].m_ClipConstant = nullptr;
                     }});

    // Layer 1 plays a clip with motion curves and one without, whose motion
    // keeps the start and stop slot 0 holds: layer 0's of this frame. Its
    // states change while layer 0 plays on from its record.
    RigDescription curveless = unbound;
    // The copy takes the description only, not the prepare function of the case before, so the
    // clip constants of bindings 4 and 5 stay in place here.
    curveless.clips.push_back(Clip(9, 10));
    curveless.machines[1] = ExitTimeRing(2, 0.4f, 0.2f);
    cases.push_back({"a root-bone second layer with a clip without motion curves", curveless, [](ControllerRig& rig) {
                         const ClipBinding* bindings = rig.Bindings().m_AnimationSet->m_ClipBindings;
                         // The binding hands out its clip as const, hence the cast. Writing -1 to
                         // the kSlotsPerXform entries from kMotionSlot on removes the motion
                         // curves and leaves the clip's other entries alone. Both rigs must get
                         // the same change, which is why prepare is called on each.
                         auto& clip = const_cast<ClipMuscleConstant&>(*bindings[5].m_ClipConstant);
                         for (std::uint32_t i = 0; i < kSlotsPerXform; ++i)
                             clip.m_IndexArray[kMotionSlot + i] = -1;
                     }});

    RigDescription driven = Rig({Clip(1, 2), Clip(3, 4)});
    driven.floatDrivesParameter = 0;
    driven.rootBone = true;
    cases.push_back({"a curve-driven parameter", driven, {}});
    return cases;
}

// Compares representation instead of value: 0.0f and -0.0f are equal as floats but differ here,
// while two NaNs with the same bits match.
std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

void ExpectSameMask(const ValueArrayMask& a, const ValueArrayMask& b, const std::string& where)
{
    // The counts are asserted first because the loops below index b with a's count. A failed
    // ASSERT leaves only this helper; the test loop stops on HasFailure.
    ASSERT_EQ(a.m_PositionCount, b.m_PositionCount) << where;
    ASSERT_EQ(a.m_FloatCount, b.m_FloatCount) << where;
    for (std::uint32_t i = 0; i < a.m_PositionCount; ++i)
        EXPECT_EQ(a.m_PositionValues[i], b.m_PositionValues[i]) << where;
    for (std::uint32_t i = 0; i < a.m_FloatCount; ++i)
        EXPECT_EQ(a.m_FloatValues[i], b.m_FloatValues[i]) << where;
}

void ExpectSameLayer(ControllerRig& a, ControllerRig& b, const std::string& where)
{
    const ValueArray& x = *a.Output().m_AnimatedValues;
    const ValueArray& y = *b.Output().m_AnimatedValues;
    // Covers all four components at once, bit for bit as Bits does for a single float.
    EXPECT_EQ(std::memcmp(&x.m_PositionValues[0], &y.m_PositionValues[0], sizeof(float4)), 0) << where;
    EXPECT_EQ(Bits(x.m_FloatValues[0]), Bits(y.m_FloatValues[0])) << where;
    EXPECT_EQ(Bits(a.Parameters().m_FloatValues[0]), Bits(b.Parameters().m_FloatValues[0])) << where;
    const ControllerWorkspace& p = a.Workspace();
    const ControllerWorkspace& q = b.Workspace();
    // The masks are compared in their own right, so a stale kept mask is reported even in a frame
    // where the animated values happen to agree.
    ExpectSameMask(*p.m_UnwrittenMask, *q.m_UnwrittenMask, where + " unwritten");
    ExpectSameMask(*p.m_LayerMask, *q.m_LayerMask, where + " layer");
    ExpectSameMask(*p.m_ClipMask, *q.m_ClipMask, where + " clip");
    EXPECT_EQ(Bits(p.m_BlendingSlots->m_SlotWeights[0]), Bits(q.m_BlendingSlots->m_SlotWeights[0])) << where;
    ASSERT_EQ(p.m_EvaluatedClipCount, q.m_EvaluatedClipCount) << where;
    for (std::uint32_t i = 0; i < p.m_EvaluatedClipCount; ++i)
    {
        const EvaluatedClip& r = p.m_EvaluatedClips[i];
        const EvaluatedClip& s = q.m_EvaluatedClips[i];
        EXPECT_EQ(r.m_ClipIndex, s.m_ClipIndex) << where;
        EXPECT_EQ(r.m_LayerIndex, s.m_LayerIndex) << where;
        EXPECT_EQ(Bits(r.m_Weight), Bits(s.m_Weight)) << where;
        EXPECT_EQ(Bits(r.m_PreviousTime), Bits(s.m_PreviousTime)) << where;
        EXPECT_EQ(Bits(r.m_Time), Bits(s.m_Time)) << where;
        EXPECT_EQ(r.m_Reverse, s.m_Reverse) << where;
    }
    const RootMotionOutput* motion = a.Output().m_RootMotion;
    // Both outputs must be present or both absent; past this line, testing one pointer is enough
    // to make the comparison below valid for both.
    ASSERT_EQ(motion == nullptr, b.Output().m_RootMotion == nullptr) << where;
    if (motion != nullptr)
    {
        // Compares the whole struct, so a field added to RootMotionOutput is covered without a
        // change here.
        EXPECT_EQ(std::memcmp(motion, b.Output().m_RootMotion, sizeof(RootMotionOutput)), 0) << where << " root motion";
    }
    // Stands outside the branch above because the avatar transform is kept in memory and has to
    // agree even when there is no root motion output.
    EXPECT_EQ(std::memcmp(&a.Memory().m_AvatarX, &b.Memory().m_AvatarX, sizeof(xform)), 0) << where << " avatar";
}

// The avatar root is evaluated from the output and memory of the rig, so it has to come after Step
// has produced this frame's.
void StepAnimator(ControllerRig& rig, float deltaTime)
{
    rig.Step(deltaTime);
    EvaluateAvatarRoot(rig.Avatar(), rig.Input(), rig.Output(), rig.Memory(), rig.EvalWorkspace());
}
} // namespace

TEST(SteadyLayerRecord, FramesWithTheKeptMasksMatchTheFullEvaluation)
{
    for (const Case& c : Cases())
    {
        ControllerRig steady(c.rig);
        ControllerRig full(c.rig);
        // Calling an empty std::function would throw, and most cases have nothing to prepare.
        if (c.prepare)
        {
            c.prepare(steady);
            c.prepare(full);
        }
        for (int f = 0; f < 200; ++f)
        {
            // Forgotten records make the layer take the full evaluation.
            full.Workspace().m_SteadyLayer.m_Set = nullptr;
            // Both records are dropped inside the loop, before each step; clearing them once would
            // let a record made in one frame serve the next.
            full.EvalWorkspace().m_SteadyFrame.m_Controller = nullptr;
            // Frames 40, 81, 122 and 163 take 0.9 s, as much as 27 ordinary frames, so large jumps
            // are mixed with steady play. The 200 frames add up to about 10.1 s.
            const float delta = f % 41 == 40 ? 0.9f : 1.0f / 30.0f;
            StepAnimator(steady, delta);
            StepAnimator(full, delta);
            ExpectSameLayer(steady, full, c.name + " frame " + std::to_string(f));
            // Leaves the whole test at the first differing frame, since a difference would likely
            // carry into the frames after it and bury the useful message.
            if (HasFailure())
                return;
        }
    }
}
