// A generic animator's controller frame: layers blended by weight, mode and
// mask over the clips' values, unwritten values from the defaults,
// synchronised layers, interrupted transitions, triggers shared by the
// machines and parameters driven by curves.
#include "Runtime/Animation/dozivar/Testing/ControllerRig.h"
#include "Runtime/Animation/dozivar/animation/StateClipEvaluation.h"
#include "Runtime/Animation/dozivar/statemachine/TransitionEvaluation.h"

#include <gtest/gtest.h>

#include <vector>

using namespace dozivar;
using namespace dozivar_testing;

namespace
{
constexpr float kEvalFrame = 0.1f;

// Ids and indices differ by one in these tests: the condition names its parameter by an id that
// starts at 1, while SetBool and Bool take an index that starts at 0. WhenSet(2) is therefore met
// by SetBool(1, true).
ConditionConstant WhenSet(std::uint32_t id) { return {kConditionIf, id, 0, 0}; }

// Without a transition the machine stays in state 0, so what a layer plays depends only on its
// clip and not on the frame count. The one float parameter has no effect on the state; it is there
// for the curve-driven test, which writes it at index 0.
MachineDescription OneStateMachine()
{
    MachineDescription machine;
    machine.states.resize(1);
    machine.parameterTypes = {kFloatType};
    return machine;
}
} // namespace

// A clip without a float leaves the rig's float value untouched by any layer, and the frame must
// then fill it from the defaults. The comparisons are exact, because a single clip at weight 1
// needs no blending arithmetic that could round.
TEST(ControllerEvaluation, OneClipGoesStraightToTheOutputAndUnanimatedValuesKeepTheirDefault)
{
    RigDescription description;
    description.machines = {OneStateMachine()};
    description.layers = {RigLayer{}};
    description.clips = {RigClip{.x = 3, .hasFloat = false}};
    ControllerRig rig(description);
    rig.Step(kEvalFrame);
    EXPECT_EQ(rig.X(), 3.0f);
    EXPECT_EQ(rig.Float(), kRigDefaultFloat);
    ControllerWorkspace& workspace = rig.Workspace();
    ASSERT_EQ(workspace.m_EvaluatedClipCount, 1u);
    EXPECT_EQ(workspace.m_EvaluatedClips[0].m_Weight, 1.0f);
    EXPECT_EQ(workspace.m_EvaluatedClips[0].m_LayerIndex, 0);
    // The mask marks what still needs a default, so the position the clip wrote must be clear in
    // it.
    EXPECT_FALSE(workspace.m_UnwrittenMask->m_PositionValues[0]);
}

// Each case gives layer 0's values, x 4 and f 2, a second layer to combine with. An override mixes
// by weight: at 0.5, x is 4 * 0.5 + 10 * 0.5 = 7 and f is (2 + 6) / 2 = 4. An additive layer adds
// only its clip's distance from the start values: with x 3 and startX 1 the result is 4 + (3 - 1)
// = 6, while a clip that equals its start adds nothing.
TEST(ControllerEvaluation, SecondLayerBlendsByWeightModeAndMask)
{
    struct Case
    {
        const char* name;
        RigLayer layer1;
        RigClip clip1;
        float layer0Weight;
        float x, f;
    };
    // Layer 0 plays x 4, f 2 on machine 0; layer 1 runs machine 1.
    const Case cases[] = {
        {"override at 0.5", {.machine = 1, .weight = 0.5f}, {.x = 10, .f = 6}, 1, 7, 4},
        {"override at 0.5, float masked out", {.machine = 1, .weight = 0.5f, .writesFloat = false}, {.x = 10, .f = 6}, 1, 7, 2},
        {"additive over its start values", {.machine = 1, .additive = true}, {.x = 3, .f = 5, .startX = 3, .startF = 5}, 1, 4, 2},
        {"additive adds the change", {.machine = 1, .additive = true}, {.x = 3, .f = 5, .startX = 1, .startF = 1}, 1, 6, 6},
        {"weight 0 changes nothing", {.machine = 1, .weight = 0}, {.x = 10, .f = 6}, 1, 4, 2},
        {"additive at weight 0", {.machine = 1, .weight = 0, .additive = true}, {.x = 10, .f = 6}, 1, 4, 2},
        {"layer 0 blends at 1 whatever its weight", {.machine = 1, .weight = 0}, {.x = 10, .f = 6}, 0, 4, 2},
        {"a layer without machine is skipped", {.machine = ~0u}, {.x = 10, .f = 6}, 1, 4, 2},
    };
    for (const Case& c : cases)
    {
        RigDescription description;
        description.machines = {OneStateMachine(), OneStateMachine()};
        description.layers = {RigLayer{.weight = c.layer0Weight}, c.layer1};
        // Clip 1 belongs to machine 1, so it must be given even in the case where layer 1 has no
        // machine; there it is simply not sampled, and the clip count is 1.
        description.clips = {RigClip{.x = 4, .f = 2}, c.clip1};
        ControllerRig rig(description);
        rig.Step(kEvalFrame);
        // The values are read after a second frame, which must start afresh. An additive layer
        // that built on the previous frame's output would take x from 4 to 6 and then to 8, where
        // 6 is expected.
        rig.Step(kEvalFrame);
        EXPECT_FLOAT_EQ(rig.X(), c.x) << c.name;
        EXPECT_FLOAT_EQ(rig.Float(), c.f) << c.name;
        EXPECT_EQ(rig.Workspace().m_EvaluatedClipCount, c.layer1.machine == ~0u ? 1u : 2u)
            << c.name << ": a layer at weight 0 still samples and records its clips";
    }
}

// The only layer may not write the float although its clip has one with value 2. The default has
// to win over the clip, while x, which the mask allows, comes through as 4.
TEST(ControllerEvaluation, ValuesNoLayerMayWriteFallBackToTheDefaults)
{
    RigDescription description;
    description.machines = {OneStateMachine()};
    description.layers = {RigLayer{.writesFloat = false}};
    description.clips = {RigClip{.x = 4, .f = 2}};
    ControllerRig rig(description);
    rig.Step(kEvalFrame);
    EXPECT_EQ(rig.X(), 4.0f);
    EXPECT_EQ(rig.Float(), kRigDefaultFloat) << "the clip wrote the output directly, the mask takes it back";
}

// Both layers run the same machine, and the second picks its clip through its motion set, so it
// has no state of its own. The blended x is 0 * 0.7 + 10 * 0.3 = 3 in both rounds: the timing flag
// changes how much the layer counts for the state's timing, not how much it counts for the pose.
TEST(ControllerEvaluation, SynchronisedLayerFollowsTheOwnersStateAndMayWeighItsTiming)
{
    for (const bool affectsTiming : {false, true})
    {
        MachineDescription machine = OneStateMachine();
        // The machine needs one motion set for each layer that shares it, and layer 1 asks for set
        // 1.
        machine.motionSets = 2;
        RigDescription description;
        description.machines = {machine};
        description.layers = {RigLayer{}, RigLayer{.motionSet = 1, .weight = 0.3f, .syncedAffectsTiming = affectsTiming}};
        // State 0 plays entry 0 in motion set 0 and entry 1 in motion set 1.
        description.clips = {RigClip{.x = 0, .f = 0}, RigClip{.x = 10, .f = 10}};
        ControllerRig rig(description);
        rig.Step(kEvalFrame);
        EXPECT_FLOAT_EQ(rig.Workspace().m_MotionSetTimingWeights[0], 1.0f);
        // The layer's own weight becomes its timing weight only when it affects timing; otherwise
        // it stays at 0 and set 0 alone counts.
        EXPECT_FLOAT_EQ(rig.Workspace().m_MotionSetTimingWeights[1], affectsTiming ? 0.3f : 0.0f);
        EXPECT_FLOAT_EQ(rig.X(), 3.0f);
    }
}

TEST(ControllerEvaluation, AnInterruptedTransitionBlendsFromItsSavedResult)
{
    // State 0 moves to state 2 on bool 2; the lower transition to state 1
    // on bool 1 interrupts it.
    MachineDescription machine;
    machine.states.resize(3);
    machine.parameterTypes = {kBoolType, kBoolType};
    // The order of the list is the priority: the first entry can interrupt the second while that
    // one is running. Both durations are long against the steps of 1, so the blends are still
    // unfinished when they are checked.
    machine.states[0].transitions = {{.destination = 1, .conditions = {WhenSet(1)}, .duration = 4},
                                     {.destination = 2, .conditions = {WhenSet(2)}, .duration = 4}};
    RigDescription description;
    description.machines = {machine};
    description.layers = {RigLayer{}};
    description.clips = {RigClip{.x = 0}, RigClip{.x = 10}, RigClip{.x = 20}};
    ControllerRig rig(description);
    // One frame with both bools clear puts the machine in state 0 before a transition can start.
    rig.Step(kEvalFrame);
    rig.SetBool(1, true);
    rig.Step(1.0f);
    ASSERT_TRUE(rig.Machine(0).m_InTransition);
    // The factor is read back from the machine, so the expectations follow the blend formula and
    // not the way the duration is advanced. State 0 contributes x 0, so only 20 * b1 remains; at
    // b1 = 0.25 that is 5.
    const float b1 = rig.Workspace().m_StateMachineOutputs[0]->m_TransitionBlendFactor;
    EXPECT_NEAR(rig.X(), 20 * b1, 1e-4f);

    // Both bools change between the same two steps, so the next frame sees only the condition of
    // the interrupting transition.
    rig.SetBool(1, false);
    rig.SetBool(0, true);
    float saved = rig.X();
    for (int frame = 0; frame < 2; ++frame)
    {
        rig.Step(1.0f);
        ASSERT_TRUE(rig.Machine(0).m_InInterruptedTransition) << frame;
        const float b = rig.Workspace().m_StateMachineOutputs[0]->m_TransitionBlendFactor;
        EXPECT_NEAR(rig.X(), (1 - b) * saved + b * 10, 1e-4f) << frame;
        EXPECT_EQ(rig.Workspace().m_EvaluatedClipCount, 1u) << "the interrupted side samples nothing";
        EXPECT_EQ(rig.Workspace().m_EvaluatedClips[0].m_ClipIndex, 1);
        // Each frame blends from the result of the frame before, not from the value held when the
        // interruption began. Starting at 5, a factor of 0.25 gives 0.75 * 5 + 0.25 * 10 = 6.25,
        // and a factor of 0.5 in the next frame gives 0.5 * 6.25 + 5 = 8.125. Blending from a
        // fixed 5 would give 7.5 there.
        saved = rig.X();
    }
}

// The two machines read the same parameter 0 and run one after the other in a single step. If the
// first cleared the trigger as soon as it used it, the second would stay in state 0, so the
// clearing has to wait until both have run.
TEST(ControllerEvaluation, ATriggerConsumedByMachine0IsStillSetForMachine1)
{
    MachineDescription machine;
    machine.states.resize(2);
    machine.parameterTypes = {kTriggerType};
    // A transition of no duration completes, and so consumes the trigger,
    // in the frame it starts.
    machine.states[0].transitions = {{.destination = 1, .conditions = {WhenSet(1)}, .duration = 0}};
    RigDescription description;
    description.machines = {machine, machine};
    description.layers = {RigLayer{}, RigLayer{.machine = 1}};
    ControllerRig rig(description);
    rig.Step(kEvalFrame);
    // Triggers are set and read through the bool accessors.
    rig.SetBool(0, true);
    rig.Step(kEvalFrame);
    EXPECT_EQ(rig.Machine(0).m_CurrentStateIndex, 1u);
    EXPECT_EQ(rig.Machine(1).m_CurrentStateIndex, 1u) << "machine 1 saw the trigger";
    EXPECT_FALSE(rig.Bool(0)) << "cleared after all machines";
}

// The value of -3 set beforehand differs from the animated one, so a 7 afterwards can only have
// come from the clip. The exchange happens within the same step.
TEST(ControllerEvaluation, ACurveDrivenParameterTakesTheAnimatedValue)
{
    RigDescription description;
    description.machines = {OneStateMachine()};
    description.layers = {RigLayer{}};
    description.clips = {RigClip{.x = 1, .f = 7}};
    description.floatDrivesParameter = 0;
    ControllerRig rig(description);
    rig.SetFloat(0, -3);
    rig.Step(kEvalFrame);
    EXPECT_EQ(rig.Parameters().m_FloatValues[0], 7.0f);
}

// The correction adds u * (start - stop) to the sampled value, so at u = 1 the stop value 3 lands
// on the start value 1 and the loop closes without a jump. Here x is 5 - 2u, which is 4 at u =
// 0.5. The float starts and stops at 0 and therefore keeps its 1.
TEST(ControllerEvaluation, LoopBlendMovesTheValuesTowardsTheStartByThePosition)
{
    // Halfway through a looping clip whose curves end 2 above their start.
    RigDescription description;
    description.machines = {OneStateMachine()};
    description.machines[0].states[0].clipLength = 1;
    description.layers = {RigLayer{}};
    description.clips = {RigClip{.x = 5, .f = 1, .startX = 1, .startF = 0, .stopX = 3, .stopF = 0, .loopBlend = true}};
    ControllerRig rig(description);
    rig.Step(0.25f);
    rig.Step(0.25f);
    // A clip of one second: its time is its normalised position.
    const float u = rig.Workspace().m_EvaluatedClips[0].m_Time;
    ASSERT_GT(u, 0.2f);
    EXPECT_NEAR(rig.X(), 5 + u * (1 - 3), 1e-5f);
    EXPECT_NEAR(rig.Float(), 1.0f, 1e-6f);
}

// A curve value is cut down to a whole entry number, and the entry's integer is the result. With
// 2.7 that is entry 2, at byte 16, int32 slot 4, which holds 30. A negative value reads entry 0.
// The value 4 lies past the last of four entries, so the default -1 is used and the mask is
// cleared.
TEST(ClipValues, IntegerCurvesReadTheRemapTableAndTheRestTheDefaults)
{
    memory::ChainedAllocator alloc;
    ValueArrayConstant* constant = CreateValueArrayConstant(kInt32Type, 1, alloc);
    ValueArray* defaults = CreateValueArray(constant, alloc);
    defaults->m_IntValues[0] = -1;
    ValueArray* values = CreateValueArray(constant, alloc);
    ValueArrayMask* mask = CreateValueArrayMask(constant, alloc);
    ClipOutput* output = CreateClipOutput(1, alloc);

    // Entries 8 bytes apart: instance IDs 10, 20, 30, 40 at int32 slots 0, 2, 4, 6.
    const std::int32_t table[8] = {10, 0, 20, 0, 30, 0, 40, 0};
    // This is the position of the curve in the clip output, not a value; the binding points at it,
    // so it must outlive the copies.
    std::int16_t curve = 0;
    ClipBinding binding;
    binding.m_IntIndices = &curve;
    binding.m_IntegerRemapTable = table;
    binding.m_IntegerRemapCount = 4;
    const struct
    {
        float curveValue;
        std::int32_t value;
        bool written;
    } cases[] = {{2.7f, 30, true}, {0.0f, 10, true}, {-5.0f, 10, true}, {4.0f, -1, false}};
    // The arrays are reused, so the last case starts with a 10 and a set mask from the one before.
    // Both must be overwritten, not just left alone.
    for (const auto& c : cases)
    {
        output->m_Values[0] = c.curveValue;
        // The 8 is the distance between entries in bytes. Reading the table as packed int32 values
        // would give 20 for a curve value of 2.7.
        CopyClipValues(*defaults, binding, *output, 8, *values, *mask);
        EXPECT_EQ(values->m_IntValues[0], c.value) << c.curveValue;
        EXPECT_EQ(mask->m_IntValues[0], c.written) << c.curveValue;
    }
}

// The curve mask of a binding is the clip mask its values' copy writes,
// whatever the mask held before: set where a curve maps the value, cleared
// for a value without one and for a type without an index array.
TEST(ClipValues, TheCurveMaskIsTheMaskTheValuesCopyWrites)
{
    memory::ChainedAllocator alloc;
    // Two positions, a quaternion, two scales and three floats.
    const std::uint32_t types[8] = {kPositionType, kPositionType, kQuaternionType, kScaleType,
                                    kScaleType,    kFloatType,    kFloatType,      kFloatType};
    const std::uint32_t indices[8] = {0, 1, 0, 0, 1, 0, 1, 2};
    ValueArrayConstant* constant = CreateValueArrayConstant(kFloatType, 8, alloc);
    // The types must be in place before the arrays and masks are created from the constant. The
    // index counts within a type, so the second scale has index 1 although it is value 4.
    for (std::uint32_t i = 0; i < 8; ++i)
    {
        constant->m_ValueArray[i].m_Type = types[i];
        constant->m_ValueArray[i].m_Index = indices[i];
    }
    ValueArray* defaults = CreateValueArray(constant, alloc);
    ValueArray* values = CreateValueArray(constant, alloc);
    ValueArrayMask* copied = CreateValueArrayMask(constant, alloc);
    ValueArrayMask* curves = CreateValueArrayMask(constant, alloc);
    // The indices in the cases are offsets in floats: positions take three each from 0, the
    // quaternion four from 6, the scales three each from 10, and the single floats 16 to 18, so 20
    // values hold them all.
    ClipOutput* output = CreateClipOutput(20, alloc);
    struct Case
    {
        const char* name;
        std::vector<std::int16_t> positions, quaternions, scales, floats; // empty: no index array
    };
    const Case cases[] = {
        {"every value mapped", {0, 3}, {6}, {10, 13}, {16, 17, 18}},
        {"some values without a curve", {-1, 3}, {-1}, {10, -1}, {-1, 17, -1}},
        {"types without an index array", {}, {}, {10, 13}, {}},
    };
    const auto array = [](std::vector<std::int16_t>& list) { return list.empty() ? nullptr : list.data(); };
    // Each case is copied because the binding takes pointers to non-const data. They point into
    // this copy and stay valid until the end of the round.
    for (Case c : cases)
    {
        ClipBinding binding;
        binding.m_PositionIndices = array(c.positions);
        binding.m_QuaternionIndices = array(c.quaternions);
        binding.m_ScaleIndices = array(c.scales);
        binding.m_FloatIndices = array(c.floats);
        for (const bool before : {false, true})
        {
            // The two masks start with opposite contents, and both ways round, so an entry that
            // either function fails to write cannot match by luck.
            SetValueArrayMask(*copied, !before);
            SetValueArrayMask(*curves, before);
            CopyClipValues(*defaults, binding, *output, 0, *values, *copied);
            WriteClipCurveMask(binding, *curves);
            const auto expect = [&](std::uint32_t n, const bool* got, const bool* want,
                                    const std::vector<std::int16_t>& list, const char* type) {
                for (std::uint32_t i = 0; i < n; ++i)
                {
                    EXPECT_EQ(got[i], want[i]) << c.name << " " << type << " " << i;
                    // Comparing the masks with each other would miss an error common to both, so
                    // each entry is also held against the case: -1 means no curve, and an empty
                    // list stands for a missing array and must be tested before it is indexed.
                    EXPECT_EQ(got[i], !list.empty() && list[i] != -1) << c.name << " " << type << " " << i;
                }
            };
            expect(2, curves->m_PositionValues.Get(), copied->m_PositionValues.Get(), c.positions, "position");
            expect(1, curves->m_QuaternionValues.Get(), copied->m_QuaternionValues.Get(), c.quaternions, "quaternion");
            expect(2, curves->m_ScaleValues.Get(), copied->m_ScaleValues.Get(), c.scales, "scale");
            expect(3, curves->m_FloatValues.Get(), copied->m_FloatValues.Get(), c.floats, "float");
        }
    }
}

// Layer 0 cross-fading between two clips writes their weighted sum; a value
// its mask leaves out keeps the default, one the second clip lacks blends
// towards the default.
TEST(ControllerEvaluation, ACrossFadeOfLayer0BlendsTheTwoClipsIntoTheOutput)
{
    RigDescription description;
    description.machines = {ExitTimeRing(2, 0.5f, 0.5f)};
    description.clips = {RigClip{.x = 2, .f = 6}, RigClip{.x = 10, .f = 0, .hasFloat = false}};
    for (bool writesFloat : {true, false})
    {
        description.layers = {RigLayer{.writesFloat = writesFloat}};
        ControllerRig rig(description);
        int crossFades = 0;
        // The formulas below fit a fade from clip 0 to clip 1. More frames would at some point
        // reach the ring's fade back, where the two clips change places.
        for (int frame = 0; frame < 12; ++frame)
        {
            rig.Step(kEvalFrame);
            const float b = rig.Workspace().m_StateMachineOutputs[0]->m_TransitionBlendFactor;
            if (!rig.Machine(0).m_InTransition || b <= 0)
                continue;
            ++crossFades;
            EXPECT_NEAR(rig.X(), (1 - b) * 2 + b * 10, 1e-4f) << frame;
            // The second clip has no float, so the default stands in for it: at b = 0.25 the
            // result is 0.75 * 6 + 0.25 * kRigDefaultFloat. With the mask closed, the default
            // holds at every factor.
            const float f = writesFloat ? (1 - b) * 6 + b * kRigDefaultFloat : kRigDefaultFloat;
            EXPECT_NEAR(rig.Float(), f, 1e-3f) << frame;
        }
        // Frames outside a fade are skipped above, so without this count the test could pass with
        // nothing checked.
        EXPECT_GT(crossFades, 2);
    }
}
