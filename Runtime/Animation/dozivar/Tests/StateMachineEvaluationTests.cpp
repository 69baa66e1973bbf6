// State machine evaluation: a three-state machine driven over many frames,
// the interruption rules, GotoState requests and start times, transitions
// of duration 0, trigger consumption, and state speed with reversed leaves.
#include "Runtime/Animation/dozivar/Testing/StateMachineBuilder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace dozivar;
using namespace dozivar_testing;

namespace
{
// One eighth is exact in binary, so repeated steps add up without rounding error, and a state of
// length 1 takes eight frames per cycle.
constexpr float kFrame = 0.125f;

ConditionConstant If(std::uint32_t id) { return {kConditionIf, id, 0, 0}; }
ConditionConstant IfNot(std::uint32_t id) { return {kConditionIfNot, id, 0, 0}; }
ConditionConstant Greater(std::uint32_t id, float x) { return {kConditionGreater, id, x, 0}; }
ConditionConstant Less(std::uint32_t id, float x) { return {kConditionLess, id, x, 0}; }
ConditionConstant IntEquals(std::uint32_t id, float x) { return {kConditionEquals, id, x, 0}; }
ConditionConstant ExitTime(float e) { return {kConditionExitTime, 0, 0, e}; }

// "2" when idle in state 2, "0>1" while moving from 0 to 1.
std::string StateLabel(const StateMachineMemory& memory)
{
    std::string label = std::to_string(memory.m_CurrentStateIndex);
    if (memory.m_InTransition)
        label += ">" + std::to_string(memory.m_NextStateIndex);
    return label;
}

struct StateRun
{
    std::string label;
    int frames;
    bool operator==(const StateRun&) const = default;
};

// The new label is compared with the last run alone, so a state entered again later starts a new
// run: the labels 0, 0, 0>1, 0 become 0 x2, 0>1 x1, 0 x1.
void AppendLabel(std::vector<StateRun>& runs, const std::string& label)
{
    if (!runs.empty() && runs.back().label == label)
        ++runs.back().frames;
    else
        runs.push_back({label, 1});
}

std::ostream& operator<<(std::ostream& out, const StateRun& run) { return out << run.label << " x" << run.frames; }

// Parameters: 1 bool "walking", 2 int "mood", 3 float "speed", 4 trigger "stop".
// Idle(0) -> Walk(1) on walking, 0.25 of a cycle; Walk -> StateRun(2) on speed
// above 0.5 at once; Walk -> Idle when not walking; StateRun -> Walk when speed is
// below 0.5 at the middle of a cycle; from any state to Idle on stop with
// mood 2, 0.2 of a cycle.
MachineDescription Locomotion()
{
    MachineDescription machine;
    machine.parameterTypes = {kBoolType, kInt32Type, kFloatType, kTriggerType};
    machine.states.resize(3);
    machine.states[0].transitions = {{.destination = 1, .conditions = {If(1)}, .duration = 0.25f}};
    machine.states[1].transitions = {{.destination = 2, .conditions = {Greater(3, 0.5f)}},
                                     {.destination = 0, .conditions = {IfNot(1)}}};
    machine.states[2].transitions = {{.destination = 1, .conditions = {Less(3, 0.5f), ExitTime(0.5f)}}};
    machine.anyState = {{.destination = 0, .conditions = {If(4), IntEquals(2, 2)}, .duration = 0.2f}};
    return machine;
}
} // namespace

TEST(StateMachineEvaluation, ThreeStatesFollowTheirParametersOverManyFrames)
{
    MachineRunner runner(Locomotion());
    std::vector<StateRun> runs;
    for (int frame = 0; frame < 120; ++frame)
    {
        switch (frame)
        {
        case 10: runner.SetBool(1, true); break;
        case 30: runner.SetFloat(3, 1); break;
        // StateRun is entered at frame 30, so steps of 0.125 bring it to the middle of a cycle at
        // frames 34, 42 and 50. The speed drops at 46, after the second of these.
        case 46: runner.SetFloat(3, 0); break; // leaves StateRun only at its next half cycle, frame 50
        case 70: // the any-state pass comes first, and while it runs no Walk transition may interrupt it
            runner.SetBool(4, true);
            runner.SetInt(2, 2);
            runner.SetBool(1, false);
            break;
        case 90:
            runner.SetBool(1, true);
            runner.SetInt(2, 0);
            break;
        case 100: runner.SetBool(4, true); break; // fails on mood and stays set
        case 110: runner.SetInt(2, 2); break;
        default: break;
        }
        runner.Step(kFrame);
        AppendLabel(runs, StateLabel(runner.Memory()));
        // Frames 71 and 111 are the last ones inside the two stop transitions; frame 105 lies
        // where the mood is 0 and no transition can use the trigger.
        if (frame == 71 || frame == 105 || frame == 111)
        {
            EXPECT_TRUE(runner.GetBool(4)) << "trigger cleared before its transition completed, frame " << frame;
        }
        if (frame == 72 || frame == 112)
        {
            EXPECT_FALSE(runner.GetBool(4)) << "trigger kept after its transition completed, frame " << frame;
        }
    }
    // A transition started by a condition stands at 0 on its first frame, so durations of 0.25 and
    // 0.2 are both reached two frames later: 0, 0.125, 0.25. Idle lasts one frame at 112 because
    // walking is still true and starts the next transition at 113. The counts add up to the 120
    // frames of the loop.
    const std::vector<StateRun> expected = {{"0", 10}, {"0>1", 2}, {"1", 18}, {"2", 20}, {"1", 20},
                                       {"1>0", 2}, {"0", 18}, {"0>1", 2}, {"1", 18}, {"1>0", 2},
                                       {"0", 1},  {"0>1", 2}, {"1", 5}};
    EXPECT_EQ(runs, expected);
}

TEST(StateMachineEvaluation, OnlyAllowedTransitionsInterruptTheOneInProgress)
{
    // State 0 has transitions 0..3 and the machine any-state transitions
    // 0..3, each to state 1 + its index, on bool 1 + k and 5 + k.
    MachineDescription machine;
    machine.states.resize(9);
    machine.parameterTypes.assign(8, kBoolType);
    for (std::uint32_t k = 0; k < 4; ++k)
    {
        // Four cycles are far more than one step, so no transition can complete, and the ID left
        // in memory shows which one won.
        machine.states[0].transitions.push_back({.destination = 1 + k, .conditions = {If(1 + k)}, .duration = 4});
        machine.anyState.push_back({.destination = 5 + k, .conditions = {If(5 + k)}, .duration = 4});
    }
    struct Case
    {
        std::uint32_t inProgress;
        std::uint32_t passing; // transition ID whose condition holds
        bool atomic;
        std::uint32_t after;
        bool withoutAnyState = false; // the machine has no any-state transitions
    };
    // A state's transition gives way to one earlier in its list (2 to 1 or 0, but not to 3 or
    // itself) and to an any-state transition (20003). With atomic set, 1 no longer displaces 2. An
    // any-state transition gives way to an earlier any-state one, not to one of the state. Neither
    // kind displaces 30000. The last two rows repeat the atomic pair with the any-state list
    // empty.
    const Case cases[] = {
        {2, 1, false, 1},          {2, 0, false, 0},          {2, 3, false, 2},
        {2, 2, false, 2},          {2, 20003, false, 20003},  {2, 1, true, 2},
        {20003, 20002, false, 20002}, {20003, 20003, false, 20003}, {20003, 0, false, 20003},
        {30000, 20000, false, 30000}, {30000, 0, false, 30000},
        {2, 1, true, 2, true},     {2, 1, false, 1, true},
    };
    for (const Case& c : cases)
    {
        MachineDescription described = machine;
        if (c.inProgress == 2)
            described.states[0].transitions[2].atomic = c.atomic;
        if (c.withoutAnyState)
            described.anyState.clear();
        MachineRunner runner(described);
        StateMachineMemory& memory = runner.Memory();
        // The transition in progress is written straight into memory instead of being started by
        // its condition, so that condition stays false unless the case names it as passing.
        memory.m_InTransition = true;
        memory.m_TransitionId = c.inProgress;
        memory.m_NextStateIndex = 8;
        memory.m_TransitionDuration = 4;
        const bool anyState = c.passing >= kAnyStateTransitionIdBase;
        // Transition k of the state listens to bool 1 + k and any-state transition k to bool 5 +
        // k: passing 1 sets bool 2, passing 20003 sets bool 8.
        runner.SetBool(anyState ? 5 + c.passing - kAnyStateTransitionIdBase : 1 + c.passing, true);
        runner.Step(kFrame);
        EXPECT_EQ(memory.m_TransitionId, c.after) << "in progress " << c.inProgress << ", passing " << c.passing;
        EXPECT_EQ(memory.m_InInterruptedTransition, c.after != c.inProgress) << "in progress " << c.inProgress;
        EXPECT_EQ(memory.m_CurrentStateIndex, 0u);
    }
}

TEST(StateMachineEvaluation, ATransitionToItselfIsSkippedForTheNextCandidate)
{
    MachineDescription machine;
    machine.states.resize(3);
    machine.parameterTypes = {kBoolType};
    // Both candidates pass on the same bool. The first leads to the current state 0 and must not
    // end the search, or the second would not be tried.
    machine.anyState = {{.destination = 0, .conditions = {If(1)}}, {.destination = 2, .conditions = {If(1)}}};
    MachineRunner runner(machine);
    runner.SetBool(1, true);
    runner.Step(kFrame);
    EXPECT_EQ(runner.Memory().m_CurrentStateIndex, 2u);
}

TEST(StateMachineEvaluation, ADurationZeroTransitionCompletesWhereItStarts)
{
    MachineDescription machine;
    machine.states.resize(2);
    machine.states[0].transitions = {{.destination = 1, .conditions = {ExitTime(0.9f)}, .offset = 0.25f}};
    MachineRunner runner(machine);
    for (int frame = 0; frame < 7; ++frame)
        runner.Step(kFrame);
    EXPECT_EQ(runner.Memory().m_CurrentStateIndex, 0u);
    runner.Step(kFrame); // 0.875 -> 1.0 passes 0.9 with 0.1 to spare
    const StateMachineOutput& output = runner.Output();
    // In the step of the jump the output still describes both states, with the blend fully on the
    // next one, while memory has already moved on to state 1.
    EXPECT_EQ(output.m_TransitionBlendFactor, 1);
    EXPECT_EQ(output.m_CurrentStateOutput.m_MotionSetClipsArray[0].m_ClipIndexArray[0], 0u);
    EXPECT_EQ(output.m_NextStateOutput.m_MotionSetClipsArray[0].m_ClipIndexArray[0], 1u);
    EXPECT_EQ(output.m_NextStateOutput.m_MotionSetClipsArray[0].m_ClipCount, 1u);
    EXPECT_NEAR(output.m_NextStateOutput.m_StateTime, 0.35f, 1e-5f) << "offset plus the overshoot";
    const StateMachineMemory& memory = runner.Memory();
    EXPECT_EQ(memory.m_CurrentStateIndex, 1u);
    EXPECT_FALSE(memory.m_InTransition);
    EXPECT_EQ(memory.m_TransitionId, 0u);
    EXPECT_NEAR(memory.m_CurrentStatePreviousTime, 0.35f, 1e-5f);
    EXPECT_EQ(memory.m_MotionSetAutoWeightArray[0], 1);
}

TEST(StateMachineEvaluation, ACrossFadeRequestIsNotInterruptedAndAMissingStateStaysPending)
{
    MachineDescription machine;
    machine.states.resize(3);
    machine.parameterTypes = {kBoolType};
    machine.anyState = {{.destination = 1, .conditions = {If(1)}}};
    MachineRunner runner(machine);
    StateMachineMemory& memory = runner.Memory();

    runner.Goto() = GotoStateInfo{999, 0.5f, 0.5f, 0, 0};
    // The failed look-up leaves this flag up, so the second request below is picked up without
    // raising it again.
    memory.m_ActiveGotoState = true;
    runner.Step(kFrame);
    EXPECT_TRUE(memory.m_ActiveGotoState) << "a request for a missing state is kept";
    EXPECT_FALSE(memory.m_InTransition);

    runner.Goto() = GotoStateInfo{StateNameID(2), 0.5f, 0.5f, 0, 0};
    runner.Step(kFrame);
    EXPECT_FALSE(memory.m_ActiveGotoState);
    EXPECT_EQ(memory.m_TransitionId, kGotoStateTransitionId);
    EXPECT_EQ(memory.m_NextStateIndex, 2u);
    // Unlike a transition started by a condition, the cross-fade advances in the step that takes
    // the request: 0.125 / 0.5 = 0.25, and the target's time goes from 0.5 to 0.625.
    EXPECT_FLOAT_EQ(runner.Output().m_TransitionBlendFactor, 0.25f);
    EXPECT_FLOAT_EQ(runner.Output().m_NextStateOutput.m_StateTime, 0.625f);

    runner.SetBool(1, true); // would start any-state transition 0 if the cross-fade allowed it
    runner.Step(kFrame);
    runner.Step(kFrame);
    EXPECT_EQ(memory.m_TransitionId, kGotoStateTransitionId);
    EXPECT_FLOAT_EQ(runner.Output().m_TransitionBlendFactor, 0.75f);
    // The fourth step ends the fade at 4 * 0.125 = 0.5, with the target at 0.5 + 0.5 = 1.0. Bool 1
    // is still set, so the step after it takes the any-state transition.
    runner.Step(kFrame);
    EXPECT_EQ(memory.m_CurrentStateIndex, 2u);
    EXPECT_FALSE(memory.m_InTransition);
    EXPECT_FLOAT_EQ(memory.m_CurrentStatePreviousTime, 1.0f);
    runner.Step(kFrame);
    EXPECT_EQ(memory.m_CurrentStateIndex, 1u) << "transitions resume after the cross-fade";
}

TEST(StateMachineEvaluation, AStartTimeRequestSetsTheCurrentStateTime)
{
    MachineDescription machine;
    machine.states.resize(1);
    MachineRunner runner(machine);
    // With an ID of 0 no cross-fade begins and the current state is moved. The requested 0.75 and
    // the offset 0.5 add up to the time 1.25, and the previous time lies one frame before it, at
    // 1.125. The offset is cleared afterwards so that it counts once.
    runner.Goto() = GotoStateInfo{0, 0.75f, 0.3f, 0, 0.5f};
    runner.Memory().m_ActiveGotoState = true;
    runner.Step(kFrame);
    EXPECT_FALSE(runner.Memory().m_ActiveGotoState);
    EXPECT_FALSE(runner.Memory().m_InTransition);
    EXPECT_FLOAT_EQ(runner.Output().m_CurrentStateOutput.m_StateTime, 1.25f);
    EXPECT_FLOAT_EQ(runner.Output().m_CurrentStateOutput.m_StatePreviousTime, 1.125f);
    EXPECT_EQ(runner.Goto().m_StartTimeOffset, 0);
}

TEST(StateMachineEvaluation, StateSpeedScalesTheDurationAndReversesItsClips)
{
    struct Case
    {
        float speed;
        float clipLength; // a negative length plays the leaf reversed
        float effectiveDuration;
        bool reversed;
        float timeAfterOneFrame;
    };
    // The duration is the clip length over the speed, both without sign, and one frame adds 0.125
    // / duration: length 4 at speed 2 lasts 2 and advances 0.0625. The two signs decide the
    // direction together, so two negatives play forwards. Speed 0 gives an infinite duration, and
    // time stands still.
    const Case cases[] = {
        {1, 1, 1, false, 0.125f}, {-2, 1, 0.5f, true, 0.25f}, {-2, -1, 0.5f, false, 0.25f},
        {2, 4, 2, false, 0.0625f}, {0, 1, INFINITY, false, 0},
    };
    for (const Case& c : cases)
    {
        MachineDescription machine;
        machine.states.resize(1);
        machine.states[0].speed = c.speed;
        machine.states[0].clipLength = c.clipLength;
        MachineRunner runner(machine);
        runner.Step(kFrame);
        EXPECT_FLOAT_EQ(runner.Memory().m_CurrentStateDuration, c.effectiveDuration) << "speed " << c.speed;
        EXPECT_EQ(runner.Output().m_CurrentStateOutput.m_MotionSetClipsArray[0].m_ClipReverseArray[0], c.reversed)
            << "speed " << c.speed << ", length " << c.clipLength;
        EXPECT_FLOAT_EQ(runner.Output().m_CurrentStateOutput.m_StateTime, c.timeAfterOneFrame) << "speed " << c.speed;
    }
}

TEST(StateMachineEvaluation, AutoWeightsFollowTheBlendBetweenAPlayingAndASilentState)
{
    MachineDescription machine;
    machine.states.resize(2);
    machine.states[1].silent = true;
    machine.parameterTypes = {kBoolType};
    machine.states[0].transitions = {{.destination = 1, .conditions = {If(1)}, .duration = 0.5f}};
    MachineRunner runner(machine);
    runner.Step(kFrame);
    EXPECT_EQ(runner.Memory().m_MotionSetAutoWeightArray[0], 1);
    runner.SetBool(1, true);
    runner.Step(kFrame); // starts
    runner.Step(kFrame); // 0.25 of the way
    // The playing state has 1 - 0.25 of the blend and the silent one adds nothing, so 0.75
    // remains.
    EXPECT_FLOAT_EQ(runner.Memory().m_MotionSetAutoWeightArray[0], 0.75f);
    // A running transition no longer depends on its condition: with the bool cleared it still
    // completes, three steps later.
    runner.SetBool(1, false);
    runner.Step(kFrame);
    runner.Step(kFrame);
    runner.Step(kFrame);
    EXPECT_EQ(runner.Memory().m_CurrentStateIndex, 1u);
    // One more step evaluates the silent state by itself, which brings the weight to 0.
    runner.Step(kFrame);
    EXPECT_EQ(runner.Memory().m_MotionSetAutoWeightArray[0], 0);
}

TEST(StateMachineEvaluation, AMachineWithoutStatesClearsItsOutput)
{
    MachineRunner runner(MachineDescription{});
    // There is no state to evaluate here, so the step must not look up a current one.
    runner.Step(kFrame);
    EXPECT_EQ(runner.Output().m_TransitionBlendFactor, 0);
    EXPECT_FALSE(runner.Memory().m_InTransition);
}

TEST(StateMachineEvaluation, TheHighestWeightedMotionSetDecidesTheStateDuration)
{
    struct Case
    {
        std::vector<float> timingWeights; // motion set 1 plays clips twice as long as set 0
        float duration;
    };
    // The expected values follow from starting at 0 and letting each motion set in turn pull the
    // duration toward its own length by its weight. With 0.5 and 0.5, set 0 gives 0.5 and set 1
    // then 0.5 + 0.5 * (2 - 0.5) = 1.25. A weight of 1 replaces what came before, and two weights
    // of 0 leave 0.
    const Case cases[] = {{{1, 1}, 2}, {{1, 0}, 1}, {{1, 0.25f}, 1.25f}, {{0.5f, 0.5f}, 1.25f}, {{0, 0}, 0}};
    for (const Case& c : cases)
    {
        MachineDescription machine;
        machine.motionSets = 2;
        machine.states.resize(1);
        MachineRunner runner(machine);
        runner.SetTimingWeights(c.timingWeights);
        runner.Step(kFrame);
        EXPECT_FLOAT_EQ(runner.Memory().m_CurrentStateDuration, c.duration)
            << "weights " << c.timingWeights[0] << ", " << c.timingWeights[1];
        const MotionSetClips& second = runner.Output().m_CurrentStateOutput.m_MotionSetClipsArray[1];
        EXPECT_EQ(second.m_ClipCount, 1u);
        EXPECT_EQ(second.m_ClipIndexArray[0], 1u) << "the motion set's index offset";
    }
}

TEST(StateMachineEvaluation, ALeafWhoseClipIsNotListedIsDropped)
{
    MachineDescription machine;
    machine.motionSets = 2;
    machine.states.resize(1);
    MachineRunner runner(machine);
    // The ID is changed after the runner is built, so the clip of motion set 1 no longer matches a
    // listed one, while set 0 must go on playing.
    runner.Constant().m_StateConstantArray[0]->m_LeafInfoArray[1].m_IDArray[0] = 999;
    runner.Step(kFrame);
    const StateOutput& output = runner.Output().m_CurrentStateOutput;
    EXPECT_EQ(output.m_MotionSetClipsArray[0].m_ClipCount, 1u);
    EXPECT_EQ(output.m_MotionSetClipsArray[1].m_ClipCount, 0u);
    EXPECT_EQ(runner.Memory().m_MotionSetAutoWeightArray[0], 1);
    EXPECT_EQ(runner.Memory().m_MotionSetAutoWeightArray[1], 0);
}

TEST(StateMachineEvaluation, TheTriggerOfAnInterruptedTransitionStaysSet)
{
    MachineDescription machine;
    machine.states.resize(3);
    machine.parameterTypes = {kTriggerType, kBoolType};
    machine.states[0].transitions = {{.destination = 1, .conditions = {If(1)}, .duration = 1}};
    machine.anyState = {{.destination = 2, .conditions = {If(2)}}};
    MachineRunner runner(machine);
    runner.SetBool(1, true);
    runner.Step(kFrame);
    runner.Step(kFrame);
    ASSERT_TRUE(runner.Memory().m_InTransition);
    // The any-state transition has no duration, so it interrupts and completes within the next
    // step. The first one, at 0.125 of its way, never completes, and a trigger is cleared on
    // completion, so parameter 1 stays set.
    runner.SetBool(2, true);
    runner.Step(kFrame);
    EXPECT_EQ(runner.Memory().m_CurrentStateIndex, 2u);
    EXPECT_TRUE(runner.GetBool(1));
}
