// A machine whose current state plays from its steady record against the
// same machine kept on the full evaluation every frame: memory, outputs and
// weights must agree bit for bit through exit times met and missed,
// parameter conditions, any-state transitions, speeds, motion sets, GotoState
// requests and large steps.
#include "Runtime/Animation/dozivar/Testing/StateMachineBuilder.h"
#include "Runtime/Animation/dozivar/statemachine/TransitionEvaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

using namespace dozivar;
using namespace dozivar_testing;

// Named, so that files compiled with this one may use the same helper names.
namespace steady_state_tests
{
namespace
{
constexpr std::uint32_t kFlag = 1; // the bool parameter

ConditionConstant FlagSet() { return {kConditionIf, kFlag, 0, 0}; }
ConditionConstant FlagClear() { return {kConditionIfNot, kFlag, 0, 0}; }
ConditionConstant ExitAt(float e) { return {kConditionExitTime, 0, 0, e}; }

TransitionDescription GoTo(std::uint32_t destination, std::vector<ConditionConstant> conditions, float duration = 0.25f)
{
    TransitionDescription transition;
    transition.destination = destination;
    transition.conditions = std::move(conditions);
    transition.duration = duration;
    return transition;
}

// A record that fits the runner's state but may not be used.
void KeepUnusable(MachineRunner& runner, std::uint32_t state, SteadyStateRecord& record)
{
    record = SteadyStateRecord{};
    record.m_Machine = &runner.Constant();
    record.m_State = state;
    record.m_Clips = runner.Clips().m_Bindings;
    record.m_ClipCount = runner.Clips().m_Count;
}

// The frame takes the full evaluation of the current state, and of the
// next state of a transition in progress (one that starts in the frame
// evaluates its next state from a record on its first frame only).
void KeepOnFullEvaluation(MachineRunner& runner)
{
    KeepUnusable(runner, runner.Memory().m_CurrentStateIndex, runner.Workspace().m_SteadyState);
    if (runner.Memory().m_InTransition)
        KeepUnusable(runner, runner.Memory().m_NextStateIndex, runner.Workspace().m_NextSteadyState);
}

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

void ExpectSameState(const StateOutput& a, const StateOutput& b, std::uint32_t motionSets, const std::string& where)
{
    EXPECT_EQ(Bits(a.m_StateTime), Bits(b.m_StateTime)) << where;
    EXPECT_EQ(Bits(a.m_StatePreviousTime), Bits(b.m_StatePreviousTime)) << where;
    EXPECT_EQ(a.m_StateIKOnFeet, b.m_StateIKOnFeet) << where;
    for (std::uint32_t m = 0; m < motionSets; ++m)
    {
        const MotionSetClips& x = a.m_MotionSetClipsArray[m];
        const MotionSetClips& y = b.m_MotionSetClipsArray[m];
        ASSERT_EQ(x.m_ClipCount, y.m_ClipCount) << where << " motion set " << m;
        for (std::uint32_t k = 0; k < x.m_ClipCount; ++k)
        {
            EXPECT_EQ(x.m_ClipIndexArray[k], y.m_ClipIndexArray[k]) << where;
            EXPECT_EQ(Bits(x.m_ClipWeightArray[k]), Bits(y.m_ClipWeightArray[k])) << where;
            EXPECT_EQ(x.m_ClipReverseArray[k], y.m_ClipReverseArray[k]) << where;
            EXPECT_EQ(x.m_ClipMirrorArray[k], y.m_ClipMirrorArray[k]) << where;
            EXPECT_EQ(Bits(x.m_ClipCycleOffsetArray[k]), Bits(y.m_ClipCycleOffsetArray[k])) << where;
        }
    }
}

void ExpectSameMachine(MachineRunner& a, MachineRunner& b, const std::string& where)
{
    const StateMachineMemory& x = a.Memory();
    const StateMachineMemory& y = b.Memory();
    EXPECT_EQ(x.m_CurrentStateIndex, y.m_CurrentStateIndex) << where;
    EXPECT_EQ(x.m_NextStateIndex, y.m_NextStateIndex) << where;
    EXPECT_EQ(x.m_TransitionId, y.m_TransitionId) << where;
    EXPECT_EQ(Bits(x.m_CurrentStatePreviousTime), Bits(y.m_CurrentStatePreviousTime)) << where;
    EXPECT_EQ(Bits(x.m_NextStatePreviousTime), Bits(y.m_NextStatePreviousTime)) << where;
    EXPECT_EQ(Bits(x.m_CurrentStateDuration), Bits(y.m_CurrentStateDuration)) << where;
    EXPECT_EQ(Bits(x.m_NextStateDuration), Bits(y.m_NextStateDuration)) << where;
    EXPECT_EQ(Bits(x.m_TransitionTime), Bits(y.m_TransitionTime)) << where;
    EXPECT_EQ(Bits(x.m_TransitionDuration), Bits(y.m_TransitionDuration)) << where;
    EXPECT_EQ(Bits(x.m_TransitionOffset), Bits(y.m_TransitionOffset)) << where;
    EXPECT_EQ(x.m_InInterruptedTransition, y.m_InInterruptedTransition) << where;
    EXPECT_EQ(x.m_InTransition, y.m_InTransition) << where;
    EXPECT_EQ(x.m_ActiveGotoState, y.m_ActiveGotoState) << where;
    for (std::uint32_t m = 0; m < x.m_MotionSetCount; ++m)
        EXPECT_EQ(Bits(x.m_MotionSetAutoWeightArray[m]), Bits(y.m_MotionSetAutoWeightArray[m])) << where;
    const StateMachineOutput& p = a.Output();
    const StateMachineOutput& q = b.Output();
    EXPECT_EQ(Bits(p.m_TransitionBlendFactor), Bits(q.m_TransitionBlendFactor)) << where;
    ExpectSameState(p.m_CurrentStateOutput, q.m_CurrentStateOutput, p.m_MotionSetCount, where + " current");
    ExpectSameState(p.m_NextStateOutput, q.m_NextStateOutput, p.m_MotionSetCount, where + " next");
}

MachineDescription ExitRing(std::uint32_t states, float exitTime)
{
    MachineDescription machine;
    machine.parameterTypes = {kBoolType};
    machine.states.resize(states);
    for (std::uint32_t s = 0; s < states; ++s)
        machine.states[s].transitions = {GoTo((s + 1) % states, {ExitAt(exitTime)})};
    return machine;
}

struct Case
{
    std::string name;
    MachineDescription machine;
    std::vector<float> timingWeights;
    // Called before frame f on each runner.
    std::function<void(int f, MachineRunner&)> before;
    int frames = 240;
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    cases.push_back({"exit-time ring", ExitRing(3, 0.8f), {}, nullptr});

    MachineDescription pastOne = ExitRing(2, 0.5f);
    pastOne.states[0].transitions = {GoTo(1, {}), GoTo(0, {ExitAt(1.5f)}, 0.1f)};
    pastOne.states[0].transitions[1].toSelf = true;
    cases.push_back({"exit time past one, no conditions, to self", pastOne, {}, nullptr});

    MachineDescription gated = ExitRing(2, 0.5f);
    gated.states[0].transitions = {GoTo(1, {FlagSet(), ExitAt(0.5f)})};
    gated.states[1].transitions = {GoTo(0, {FlagClear()})};
    cases.push_back({"a flag with an exit time, a flag alone", gated, {}, [](int f, MachineRunner& runner) {
                         if (f == 90 || f == 200)
                             runner.SetBool(kFlag, true);
                         if (f == 150)
                             runner.SetBool(kFlag, false);
                     }});

    MachineDescription anyState = ExitRing(3, 3.5f);
    anyState.anyState = {GoTo(2, {ExitAt(0.9f)}, 0.1f)};
    anyState.states[0].speed = -1;
    anyState.states[1].speed = 0;
    anyState.states[2].speed = 2;
    anyState.states[2].clipLength = 0;
    cases.push_back({"any-state exit time over reversed, still and empty states", anyState, {}, nullptr});

    MachineDescription sets = ExitRing(3, 0.7f);
    sets.motionSets = 2;
    sets.states[1].silent = true;
    sets.states[2].clipLength = 0.5f;
    cases.push_back({"two motion sets weighed", sets, {1.0f, 0.25f}, nullptr});

    MachineDescription many = ExitRing(3, 0.5f);
    for (int k = 0; k < 9; ++k)
        many.states[0].transitions.push_back(GoTo(std::uint32_t(1 + k % 2), {ExitAt(0.1f * float(k) + 0.95f)}));
    cases.push_back({"more transitions than the screen holds", many, {}, nullptr});

    // The states' clips change places once each state has a record: a
    // record kept for a state must not outlive the clip table it was made
    // for.
    MachineDescription lengths = ExitRing(3, 0.8f);
    lengths.states[0].clipLength = 1;
    lengths.states[1].clipLength = 2;
    lengths.states[2].clipLength = 4;
    cases.push_back({"another clip table once each state has its record", lengths, {}, [](int f, MachineRunner& runner) {
                         if (f != 150)
                             return;
                         const ClipTable clips = runner.Clips();
                         runner.SetClips(std::vector<ClipBinding>(std::make_reverse_iterator(clips.m_Bindings + clips.m_Count),
                                                                  std::make_reverse_iterator(clips.m_Bindings)));
                     }});

    cases.push_back({"GotoState requests while a state holds", ExitRing(3, 0.9f), {}, [](int f, MachineRunner& runner) {
                         if (f == 40)
                             runner.Goto() = GotoStateInfo{StateNameID(2), 0.25f, 0.5f, 0, 0};
                         else if (f == 120)
                             runner.Goto() = GotoStateInfo{0, 0.75f, 0, 0, 0.25f};
                         else
                             return;
                         runner.Memory().m_ActiveGotoState = true;
                     }});
    return cases;
}

// Mostly frames of a 60 Hz clock, with still frames and steps that cross
// several exit times at once.
float FrameDelta(int f)
{
    if (f % 47 == 46)
        return 1.3f;
    if (f % 31 == 30)
        return 0;
    return 1.0f / 60.0f;
}
} // namespace

TEST(SteadyStateRecord, FramesFromTheRecordMatchTheFullEvaluation)
{
    for (const Case& c : Cases())
    {
        MachineRunner steady(c.machine);
        MachineRunner full(c.machine);
        steady.SetTimingWeights(c.timingWeights);
        full.SetTimingWeights(c.timingWeights);
        for (int f = 0; f < c.frames; ++f)
        {
            if (c.before)
            {
                c.before(f, steady);
                c.before(f, full);
            }
            KeepOnFullEvaluation(full);
            steady.Step(FrameDelta(f));
            full.Step(FrameDelta(f));
            ExpectSameMachine(steady, full, c.name + " frame " + std::to_string(f));
            if (HasFailure())
                return;
        }
    }
}

TEST(SteadyStateRecord, OnlyStatesOfOneLeafTreesAreRecordedAndTheScreenKnowsItsTransitions)
{
    MachineDescription machine = ExitRing(2, 0.8f);
    machine.states[1].transitions = {GoTo(0, {FlagSet()})};
    MachineRunner runner(machine);
    runner.Step(1.0f / 60.0f);
    const SteadyStateRecord& record = runner.Workspace().m_SteadyState;
    EXPECT_TRUE(record.m_Usable);
    EXPECT_TRUE(record.m_Screened);
    ASSERT_EQ(record.m_ExitTimeCount, 1u);
    EXPECT_EQ(record.m_ExitTimes[0], 0.8f);
    // The exit time is met between 0.75 and 0.85 and also across the loop.
    EXPECT_FALSE(SteadyTransitionsMayStart(record, 0.1f, 0.75f));
    EXPECT_TRUE(SteadyTransitionsMayStart(record, 0.75f, 0.85f));
    EXPECT_TRUE(SteadyTransitionsMayStart(record, 0.9f, 1.85f));

    while (runner.Memory().m_CurrentStateIndex != 1 || runner.Memory().m_InTransition)
        runner.Step(1.0f / 60.0f);
    runner.Step(1.0f / 60.0f);
    EXPECT_EQ(record.m_State, 1u);
    EXPECT_TRUE(record.m_Usable);
    EXPECT_FALSE(record.m_Screened) << "a transition on a flag alone can start at any frame";
    EXPECT_TRUE(SteadyTransitionsMayStart(record, 0.1f, 0.2f));
}

// The screen answers as ExitTimeHolds does for each exit time, over times at
// and beside the exit times, whole numbers and zero of both signs, within a
// cycle and across wraps, backwards, at the float range's whole numbers, and
// NaN.
TEST(SteadyStateRecord, TheScreenAgreesWithTheExitTimeTestEverywhere)
{
    const std::vector<std::vector<float>> exitTimeSets = {{0.8f}, {0.0f}, {1.0f}, {2.5f}, {0.25f, 0.75f, 1.5f},
                                                          {0.5f, 0.5f}, {std::nanf("")}};
    std::vector<float> times = {0.0f, -0.0f, 1.0f, 2.0f, 3.0f, -1.0f, 0.3f, 7.9f, 8388607.5f, 8388608.0f,
                                1e9f, -2.25f, INFINITY, -INFINITY, std::nanf("")};
    for (const auto& set : exitTimeSets)
        for (float e : set)
            for (float whole : {0.0f, 1.0f, 2.0f, 5.0f})
            {
                const float at = e + whole;
                times.insert(times.end(), {at, std::nextafter(at, -INFINITY), std::nextafter(at, INFINITY)});
            }
    for (const auto& set : exitTimeSets)
    {
        SteadyStateRecord record;
        record.m_Screened = true;
        record.m_ExitTimeCount = std::uint32_t(set.size());
        std::copy(set.begin(), set.end(), record.m_ExitTimes);
        for (float previous : times)
            for (float time : times)
            {
                bool expected = false;
                float overshoot = 0;
                for (float e : set)
                    expected = expected || StateMachine::ExitTimeHolds(e, previous, time, overshoot);
                ASSERT_EQ(SteadyTransitionsMayStart(record, previous, time), expected)
                    << "exit times " << set[0] << " (" << set.size() << "), from " << previous << " to " << time;
            }
    }
}

SteadyStateRecord ScreenOf(const std::vector<float>& exitTimes)
{
    SteadyStateRecord record;
    record.m_Screened = true;
    record.m_ExitTimeCount = std::uint32_t(exitTimes.size());
    std::copy(exitTimes.begin(), exitTimes.end(), record.m_ExitTimes);
    return record;
}

// The quiet bound stops at the next exit time ahead of its start in the
// cycle, at the cycle's end, or at a later exit time above 1; none for an
// unscreened record or a start the screen's fast test does not take.
TEST(SteadyStateRecord, TheQuietBoundStopsAtTheNextExitTimeOrTheCycleEnd)
{
    struct Row
    {
        std::vector<float> exitTimes;
        float from;
        float bound;
    };
    const float none = -INFINITY;
    const std::vector<Row> rows = {
        {{0.8f}, 0.1f, 0.8f},
        {{0.8f}, 0.8f, 1.0f}, // met at 0.8 already
        {{0.8f}, 3.25f, 3.0f + 0.8f},
        {{0.25f, 0.75f}, 0.5f, 0.75f},
        {{0.75f, 0.25f}, 0.0f, 0.25f},
        {{0.0f}, 0.0f, 1.0f},
        {{1.0f}, 0.5f, 1.0f},
        {{1.0f}, 2.0f, 3.0f},
        {{2.5f}, 0.5f, 1.0f},
        {{1.5f}, 1.25f, 1.5f},
        {{1.5f}, 1.5f, 2.0f},
        {{std::nanf("")}, 0.5f, 1.0f},
        {{}, 8388607.5f, 8388608.0f},
        {{0.8f}, -0.25f, none},
        {{0.8f}, 8388608.0f, none},
        {{0.8f}, std::nanf(""), none},
    };
    for (const Row& row : rows)
        EXPECT_EQ(SteadyQuietBefore(ScreenOf(row.exitTimes), row.from), row.bound)
            << "from " << row.from << " with " << row.exitTimes.size() << " exit times";
    SteadyStateRecord unscreened = ScreenOf({0.8f});
    unscreened.m_Screened = false;
    EXPECT_EQ(SteadyQuietBefore(unscreened, 0.1f), none);
}

// Every forward frame that starts at or after the bound's start and ends
// below the bound meets none of the exit times, by ExitTimeHolds, also where
// whole + e rounds (cycles far from zero) and right beside the bound.
TEST(SteadyStateRecord, NoExitTimeIsMetBelowTheQuietBound)
{
    const std::vector<std::vector<float>> exitTimeSets = {{0.8f}, {0.1f}, {0.0f}, {1.0f}, {2.5f},
                                                          {0.25f, 0.75f, 1.5f}, {0.3f, 0.7f}};
    std::vector<float> times = {0.0f, 0.3f, 0.5f, 1.0f, 2.75f, 7.9f, 1000.3f, 8388607.5f};
    for (const auto& set : exitTimeSets)
        for (float e : set)
            for (float whole : {0.0f, 1.0f, 5.0f, 1000.0f, 65536.0f})
            {
                const float at = e + whole;
                times.insert(times.end(), {at, std::nextafter(at, -INFINITY), std::nextafter(at, INFINITY)});
            }
    std::sort(times.begin(), times.end());
    for (const auto& set : exitTimeSets)
    {
        const SteadyStateRecord record = ScreenOf(set);
        for (float from : times)
        {
            const float bound = SteadyQuietBefore(record, from);
            if (from < 0)
            {
                ASSERT_EQ(bound, -INFINITY) << "from " << from;
                continue;
            }
            ASSERT_GE(bound, from) << "from " << from;
            std::vector<float> frameTimes;
            const float below = std::nextafter(bound, -INFINITY);
            if (below >= from)
                frameTimes.push_back(below);
            for (float t : times)
                if (t >= from && t < bound)
                    frameTimes.push_back(t);
            for (float previous : frameTimes)
                for (float time : frameTimes)
                {
                    if (time < previous)
                        continue;
                    float overshoot = 0;
                    for (float e : set)
                        ASSERT_FALSE(StateMachine::ExitTimeHolds(e, previous, time, overshoot))
                            << "exit time " << e << " from " << previous << " to " << time << ", bound " << bound;
                    ASSERT_FALSE(SteadyTransitionsMayStart(record, previous, time));
                }
        }
    }
}
} // namespace steady_state_tests
