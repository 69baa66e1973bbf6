// Frames that repeat from the steady frame record or play a transition
// from the steady transition record, against the same animator whose
// records are forgotten before every frame: the machine's memory and
// output, the animated values, parameters, masks, slot weights and values,
// the interrupted-transition record, evaluated clips and a root bone's
// motion must agree bit for bit across exit-time rings, root-bone walks,
// requests, parameter-driven and trigger transitions, values left to the
// defaults, curve-driven parameters, still frames and long steps. The
// controller's one entry, which plays a repeated frame in one body, must
// agree the same way, also when a parameter, a request, a step back or the
// output changes before a frame it would play from the record.
#include "Runtime/Animation/dozivar/Testing/ControllerRig.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineEvaluation.h"
#include "Runtime/Animation/dozivar/statemachine/TransitionEvaluation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

using namespace dozivar;
using namespace dozivar_testing;

// Named, so that files compiled with this one may use the same helper names.
namespace steady_frame_tests
{
namespace
{
RigClip Clip(float x, float f)
{
    RigClip clip;
    clip.x = x;
    clip.f = f;
    clip.startX = x - 1;
    clip.stopX = x + 1;
    clip.loop = true;
    return clip;
}

RigDescription Ring(std::vector<RigClip> clips)
{
    RigDescription rig;
    rig.machines = {ExitTimeRing(std::uint32_t(clips.size()), 0.75f, 0.3f)};
    rig.layers = {RigLayer{}};
    rig.clips = std::move(clips);
    return rig;
}

ConditionConstant ExitAt(float e) { return {kConditionExitTime, 0, 0, e}; }
ConditionConstant IfTrue(std::uint32_t id) { return {kConditionIf, id, 0, 0}; }

// Two states; 0 leaves for 1 when parameter 1 (a bool or a trigger) is set,
// at an exit time or whenever; 1 goes back at its exit time.
RigDescription Switch(std::uint32_t parameterType, bool withExitTime)
{
    MachineDescription machine;
    machine.parameterTypes = {parameterType};
    machine.states.resize(2);
    TransitionDescription leave;
    leave.destination = 1;
    leave.conditions = {IfTrue(1)};
    if (withExitTime)
        leave.conditions.push_back(ExitAt(0.5f));
    leave.duration = 0.2f;
    TransitionDescription back;
    back.destination = 0;
    back.conditions = {ExitAt(0.9f)};
    back.duration = 0.1f;
    machine.states[0].transitions = {leave};
    machine.states[1].transitions = {back};
    RigDescription rig;
    rig.machines = {machine};
    rig.layers = {RigLayer{}};
    rig.clips = {Clip(1, 2), Clip(3, 4)};
    return rig;
}

// One looping root-bone walk state, held throughout.
RigDescription HeldWalk(float speed, float leafOffset)
{
    RigDescription held;
    held.machines = {MachineDescription{}};
    held.machines[0].states.resize(1);
    held.machines[0].states[0].speed = speed;
    held.machines[0].states[0].leafCycleOffset = leafOffset;
    held.layers = {RigLayer{}};
    held.clips = {Clip(1, 2)};
    held.clips[0].walk = float4(1, 0, 2, 0);
    held.rootBone = true;
    return held;
}

// Dense curves besides the constants (no root bone): the float takes
// one that changes every frame, so a frame that skips sampling them
// copies a stale float.
RigDescription SampledRing()
{
    RigDescription sampled = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    sampled.walkingClips = true;
    for (std::uint32_t k = 0; k < 3; ++k)
    {
        sampled.clips[k].walk = float4(float(k + 1), 0, 1, 0);
        sampled.clips[k].floatWalks = true;
    }
    return sampled;
}

// Ring clips of constant curves of the extra values, and of the position
// and the float where asked.
RigDescription ConstantShape(std::vector<std::uint32_t> extras, bool position, bool value)
{
    RigDescription rig = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    rig.extraValues = std::move(extras);
    for (RigClip& clip : rig.clips)
    {
        clip.hasPosition = position;
        clip.hasFloat = value;
    }
    return rig;
}

// Whether the records write a clip's copies as values: the frame record's
// in its repeated frames, the transition record's current clip and next
// clip (into slot 1) in the frames it plays, and whether some transition
// frame holds the next clip's while the current clip's go through its list.
struct HeldAsValues
{
    bool frames = false;
    bool transitions = false;
    bool next = false;
    bool nextAlone = false;
};

struct Case
{
    std::string name;
    RigDescription rig;
    // Called before frame f on both animators.
    std::function<void(ControllerRig&, int f)> poke;
    // Frame f's time step; Delta when not given.
    std::function<float(int f)> delta = {};
    // Checked when given.
    std::optional<HeldAsValues> held = {};
};

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    cases.push_back({"exit-time ring", Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)}), {}});
    // Times exact in binary: 1 s clips, exit time 0.75, transitions 0.25
    // long, steps of 1/16 s. Each transition time goes 0.25, 0.5, 0.75 and
    // then exactly 1, the frame that must complete the transition.
    RigDescription exact = Ring({Clip(1, 2), Clip(3, 4)});
    exact.machines = {ExitTimeRing(2, 0.75f, 0.25f)};
    cases.push_back({"a transition that ends exactly at 1", exact, {}, [](int) { return 1.0f / 16; }});
    // Each way of a transition started from the held state's records
    // finds, in the record the other way kept, a last state time of the
    // same bits as its state's previous time, and a clip time of the other
    // clip (another cycle offset), so it must take its own: state 0 leaves
    // at 1/2 and is at 3/4 when the way there ends, state 1 leaves a step
    // after 3/4; the way back starts state 0 at 5/16, a step after 1/4,
    // where the way there ends state 1.
    RigDescription reentered = exact;
    reentered.machines[0].states[0].transitions[0].conditions[0].m_ExitTime = 0.5f;
    reentered.machines[0].states[1].transitions[0].conditions[0].m_ExitTime = 0.8125f;
    reentered.machines[0].states[1].transitions[0].offset = 0.3125f;
    reentered.clips[0].cycleOffset = 0.125f;
    cases.push_back({"a way back that starts where the way there ended", reentered, {},
                     [](int) { return 1.0f / 16; }});

    RigDescription masked = Ring({Clip(1, 2), Clip(3, 4)});
    masked.layers[0].writesFloat = false;
    cases.push_back({"a value the layer leaves to the defaults", masked, {}});

    // The clip time has the state's cycle offset, its record's previous
    // time does not: the two times differ in every frame.
    RigDescription offset = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    offset.machines[0].states[1].cycleOffset = 0.25f;
    offset.machines[0].states[2].cycleOffset = -0.5f;
    cases.push_back({"states with cycle offsets", offset, {}});
    // Clips that do not loop clamp their state's time and ignore the cycle
    // offsets; a reversed state mirrors the clamped time. The transitions
    // run the current state's time past 1.
    RigDescription clamped = offset;
    for (RigClip& clip : clamped.clips)
        clip.loop = false;
    clamped.machines[0].states[2].reverse = true;
    cases.push_back({"clips that do not loop, with cycle offsets and a reversed state", clamped, {}});
    // Clips with time ranges of their own and cycle offsets of their own,
    // beside the states' offsets: every clip time maps through both.
    RigDescription ranged = offset;
    const float ranges[3][3] = {{0.25f, 1.5f, 0.1f}, {-0.5f, 0.75f, -0.3f}, {1.0f, 3.0f, 0.45f}};
    for (std::uint32_t k = 0; k < 3; ++k)
    {
        ranged.clips[k].startTime = ranges[k][0];
        ranged.clips[k].stopTime = ranges[k][1];
        ranged.clips[k].cycleOffset = ranges[k][2];
    }
    cases.push_back({"clips with time ranges and cycle offsets of their own", ranged, {}});

    RigDescription curveless = Ring({Clip(1, 2), Clip(3, 4)});
    curveless.clips[1].hasFloat = false;
    cases.push_back({"a clip without the float's curve", curveless, {}});

    RigDescription driven = Ring({Clip(1, 2), Clip(3, 4)});
    driven.floatDrivesParameter = 0;
    // The clips are constant, so a parameter the caller changes shows
    // whether each frame copies the curve back into it.
    cases.push_back({"a curve-driven parameter", driven, [](ControllerRig& rig, int f) {
                         if (f % 7 == 3)
                             rig.SetFloat(0, -7.0f);
                     }});

    RigDescription walking = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    walking.rootBone = true;
    for (std::uint32_t k = 0; k < 3; ++k)
        walking.clips[k].walk = float4(float(k + 1), 0, 1, 0);
    walking.clips[1].loopBlendPositionY = true; // gravity weight 1 in that state
    walking.machines[0].states[0].leafCycleOffset = 0.3f;
    walking.machines[0].states[2].leafCycleOffset = -0.45f;
    walking.machines[0].states[2].reverse = true;
    cases.push_back({"a root-bone walk", walking, {}});
    // Constant clips write the same values every frame; values changed
    // in between show whether a repeated frame writes each of them again.
    const auto scribble = [](ControllerRig& rig, int f) {
        if (f % 5 != 2)
            return;
        rig.Output().m_AnimatedValues->m_PositionValues[0] = float4(9, -9, 9, 0);
        rig.Output().m_AnimatedValues->m_FloatValues[0] = -3.0f;
    };
    cases.push_back({"a root-bone walk whose output values change between frames", walking, scribble});
    // No room for the value copies: the clip's values go through its binding.
    const auto noCopies = [](ControllerRig& rig, int) { rig.Workspace().m_SteadyCopyCapacity = 0; };
    cases.push_back({"a root-bone walk without value copies", walking, noCopies});
    // The clips' shared samples overwritten between frames: a frame reads
    // back only what it sampled itself, the constant curves too where its
    // values go through the binding.
    const auto scribbleSamples = [](ControllerRig& rig, int f) {
        if (f % 3 == 1)
            std::fill_n(rig.ClipMemories().m_ClipOutput->m_Values.Get(), 11, -55.0f);
    };
    cases.push_back({"a root-bone walk whose samples change between frames", walking, scribbleSamples});
    cases.push_back({"a root-bone walk without value copies whose samples change between frames", walking,
                     [&](ControllerRig& rig, int f) {
                         noCopies(rig, f);
                         scribbleSamples(rig, f);
                     }});

    // The gravity weight from the float's curve where the clip has one,
    // else from the height's loop blend.
    RigDescription gravity = walking;
    gravity.gravityFromFloat = 0;
    gravity.clips[2].hasFloat = false;
    gravity.clips[2].loopBlendPositionY = true;
    cases.push_back({"a root-bone walk whose gravity weight is a curve", gravity, {}});

    // One looping state held throughout: every frame but the first repeats,
    // the steps cross the loop point (and a long one wraps more than half a
    // cycle), a zero step stands still.
    for (const float speed : {1.0f, -1.0f, 2.5f})
        for (const float leafOffset : {0.0f, 0.35f})
        {
            RigDescription held = HeldWalk(speed, leafOffset);
            cases.push_back({"one held root-bone walk at speed " + std::to_string(speed) + ", leaf offset " +
                                 std::to_string(leafOffset),
                             held, {}});
            // The gravity weight from a float that changes every frame.
            held.gravityFromFloat = 0;
            held.clips[0].floatWalks = true;
            cases.push_back({"one held root-bone walk whose gravity weight changes, at speed " + std::to_string(speed) +
                                 ", leaf offset " + std::to_string(leafOffset),
                             held, {}});
        }
    // A previous time moved off the last frame's state time (as a caller
    // setting the machine's times would): the sample's previous times are
    // computed afresh, with the leaf's offset, not taken from the record.
    cases.push_back({"one held root-bone walk whose previous time is moved", HeldWalk(2.5f, 0.35f),
                     [](ControllerRig& rig, int f) {
                         if (f % 3 == 1)
                             rig.Machine(0).m_CurrentStatePreviousTime += 0.01f;
                     }});
    // Steps of changing size through the loop point, steps back over it and
    // standing still: a repeated frame's previous motion is the last frame's
    // current motion only when the previous time is the last frame's time.
    for (const float speed : {1.0f, -1.5f})
        cases.push_back({"one held root-bone walk stepping back and changing pace at speed " + std::to_string(speed),
                         HeldWalk(speed, 0.35f), {}, [](int f) {
                             if (f % 13 == 5)
                                 return -0.05f;
                             if (f % 29 == 17)
                                 return -0.7f;
                             if (f % 31 == 30)
                                 return 0.0f;
                             return f % 60 < 30 ? 1.0f / 60.0f : 1.0f / 7.0f;
                         }});
    // A held walk whose clip does not loop, forth past its end (clamped)
    // and back, standing still now and then: its delta is none exactly
    // when the state's times are the same, whatever the clip times. The
    // turning walk carries a rotation through the kept and sampled motions.
    // Between equal finite motions the delta is the unit transform anyway;
    // from a walk that runs off to infinity it is not a number, so only
    // there does a frame wrongly counted as still (or not) show.
    const auto forthAndBack = [](int f) {
        if (f % 7 == 3)
            return 0.0f;
        return f % 80 < 40 ? 1.0f / 24.0f : -1.0f / 24.0f;
    };
    const float kInfinity = std::numeric_limits<float>::infinity();
    for (const auto& [name, walk, turn] : {std::tuple{"", float4(1, 0, 2, 0), 0.0f},
                                           std::tuple{", turning", float4(1, 0, 2, 0), 1.3f},
                                           std::tuple{", to infinity", float4(kInfinity, 0, 1, 0), 0.0f}})
    {
        RigDescription once = HeldWalk(1.0f, 0.35f);
        once.clips[0].loop = false;
        once.clips[0].walk = walk;
        once.clips[0].turn = turn;
        cases.push_back({std::string("one held root-bone walk that does not loop, forth and back") + name, once, {},
                         forthAndBack});
    }
    cases.push_back({"a ring whose output values change between frames", Ring({Clip(1, 2), Clip(3, 4)}), scribble});
    cases.push_back({"clips whose float has a dense curve", SampledRing(), {}});
    // The same with a streamed key curve.
    RigDescription streamed = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    for (RigClip& clip : streamed.clips)
        clip.floatStreams = true;
    cases.push_back({"clips whose float has a streamed curve", streamed, {}});
    // The output's values move to another array (as a rebind would) now in
    // a held state, now in a transition: frames from either record write
    // the new one.
    auto arrays = std::make_shared<memory::ChainedAllocator>();
    cases.push_back({"the output's values in another array", Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)}),
                     [arrays](ControllerRig& rig, int f) {
                         if (f % 13 == 5)
                             rig.Output().m_AnimatedValues = CreateValueArray(rig.Bindings().m_ValuesConstant, *arrays);
                     }});

    cases.push_back({"a request in a held state", Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)}),
                     [](ControllerRig& rig, int f) {
                         if (f % 23 != 11)
                             return;
                         rig.Machine(0).m_ActiveGotoState = true;
                         GotoStateInfo& request = rig.Goto(0);
                         request.m_StateID = StateNameID(std::uint32_t(f) % 3);
                         request.m_StartNormalizedTime = 0.25f;
                         request.m_CrossFadeDuration = f % 2 ? 0.0f : 0.2f;
                     }});

    // Requests that land while a transition is under way, with and without
    // a cross-fade of their own.
    cases.push_back({"a request in the middle of a transition", Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)}),
                     [](ControllerRig& rig, int f) {
                         if (!rig.Machine(0).m_InTransition || f % 4 != 1)
                             return;
                         rig.Machine(0).m_ActiveGotoState = true;
                         GotoStateInfo& request = rig.Goto(0);
                         request.m_StateID = StateNameID(std::uint32_t(f) % 3);
                         request.m_StartNormalizedTime = 0.1f;
                         request.m_CrossFadeDuration = f % 8 == 1 ? 0.0f : 0.25f;
                     }});

    // State 0's bool transition is ahead of its exit-time one, so it may
    // interrupt it: its exit time lies past the other's (held states
    // repeat until then) and the bool is set now and then in transitions.
    RigDescription interrupting = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    interrupting.machines[0].parameterTypes = {kBoolType};
    TransitionDescription toLast;
    toLast.destination = 2;
    toLast.conditions = {IfTrue(1), ExitAt(0.9f)};
    toLast.duration = 0.3f;
    auto& first = interrupting.machines[0].states[0].transitions;
    first.insert(first.begin(), toLast);
    const auto flicker = [](ControllerRig& rig, int f) { rig.SetBool(0, rig.Machine(0).m_InTransition && f % 3 == 0); };
    cases.push_back({"a transition ahead of the one in progress", interrupting, flicker});

    RigDescription anyState = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    anyState.machines[0].parameterTypes = {kBoolType};
    anyState.machines[0].anyState = {toLast};
    cases.push_back({"an any-state transition", anyState, flicker});

    // Transitions between states of other speeds and lengths, one of them
    // played backwards; the last state stands still, so the transition
    // into it only follows the state it leaves.
    RigDescription speeds = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    speeds.machines[0].states[0].speed = 2.0f;
    speeds.machines[0].states[1].speed = -0.5f;
    speeds.machines[0].states[1].clipLength = 3.0f;
    speeds.machines[0].states[0].reverse = true;
    speeds.machines[0].states[2].speed = 0.0f;
    cases.push_back({"states of other speeds, one standing still", speeds, {}});

    cases.push_back({"a bool set in the middle of a held state (no exit time)", Switch(kBoolType, false),
                     [](ControllerRig& rig, int f) { rig.SetBool(0, f % 37 > 20); }});
    cases.push_back({"a bool set in the middle of a held state (exit time)", Switch(kBoolType, true),
                     [](ControllerRig& rig, int f) { rig.SetBool(0, f % 37 > 20); }});
    cases.push_back({"a trigger consumed by its transition", Switch(kTriggerType, true),
                     [](ControllerRig& rig, int f) {
                         if (f % 29 == 3)
                             rig.SetBool(0, true);
                     }});

    // Exit frames of transitions met again and again: exit times at a
    // cycle's end, past it and just past its start, transition offsets,
    // and one transition of no duration (it completes in its exit frame).
    RigDescription exits = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6), Clip(7, 8)});
    const float exitTimes[4] = {1.0f, 1.4f, 0.05f, 0.6f};
    const float offsets[4] = {0.0f, 0.35f, 0.1f, 0.0f};
    const float durations[4] = {0.3f, 0.15f, 0.4f, 0.0f};
    for (std::uint32_t k = 0; k < 4; ++k)
    {
        TransitionDescription& exit = exits.machines[0].states[k].transitions[0];
        exit.conditions = {ExitAt(exitTimes[k])};
        exit.offset = offsets[k];
        exit.duration = durations[k];
    }
    cases.push_back({"exit times at, past and just after a cycle's end", exits, {}});

    // States entered past their exit time's fraction hold into the next
    // cycle; steps back over the cycle's start and forward again meet the
    // exit time of the cycle before.
    RigDescription backwards = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    for (auto& state : backwards.machines[0].states)
        state.transitions[0].offset = 0.85f;
    cases.push_back({"steps back over a cycle's start in a held state", backwards, {}, [](int f) {
                         return f % 12 == 11 ? -0.3f : 1.0f / 30.0f;
                     }});

    RigDescription stills = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    for (RigClip& clip : stills.clips)
        clip.loop = false;
    cases.push_back({"clips that do not loop", stills, {}});

    // State 0's first exit leads back to itself, which it may not; state
    // 1's first leads back to itself and may; the search goes on past the
    // first and stops at the second.
    RigDescription selves = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    TransitionDescription blocked;
    blocked.destination = 0;
    blocked.conditions = {ExitAt(0.75f)};
    blocked.duration = 0.2f;
    TransitionDescription again = blocked;
    again.destination = 1;
    again.conditions = {ExitAt(0.5f)};
    again.toSelf = true;
    auto& zero = selves.machines[0].states[0].transitions;
    zero.insert(zero.begin(), blocked);
    auto& one = selves.machines[0].states[1].transitions;
    one.insert(one.begin(), again);
    cases.push_back({"exits back to the state itself, barred and allowed", selves, {}});

    // Clips of some states leave the float to the defaults, so that the
    // clip, layer and unwritten masks and the two clips' joint mask differ
    // from one transition to the next.
    RigDescription sparse = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6), Clip(7, 8)});
    sparse.clips[1].hasFloat = false;
    sparse.clips[2].hasFloat = false;
    cases.push_back({"clips of two states without the float's curve", sparse, {}});

    // Two transitions into state 1 between the same clips: the one by exit
    // time alone, which nothing interrupts, and a later one of a bool,
    // which the first may interrupt, so that only one of them may advance
    // from the machine's memory alone.
    RigDescription twoWays = Ring({Clip(1, 2), Clip(3, 4)});
    twoWays.machines[0].parameterTypes = {kBoolType};
    twoWays.machines[0].states[0].clipLength = 0.3f;
    twoWays.machines[0].states[1].clipLength = 0.3f;
    TransitionDescription early;
    early.destination = 1;
    early.conditions = {IfTrue(1), ExitAt(0.3f)};
    early.duration = 0.7f;
    twoWays.machines[0].states[0].transitions.push_back(early);
    cases.push_back({"an exit-time transition and a later, interruptible one to the same state", twoWays,
                     [](ControllerRig& rig, int f) { rig.SetBool(0, f % 2 == 0); }});

    // A request made in the frame before a held state's exit time, on
    // some of those frames.
    cases.push_back({"a request on the eve of an exit", Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)}),
                     [](ControllerRig& rig, int f) {
                         const StateMachineMemory& machine = rig.Machine(0);
                         const float time = machine.m_CurrentStatePreviousTime;
                         if (f < 100 || f % 3 != 0 || machine.m_InTransition || time - float(int(time)) < 0.72f)
                             return;
                         rig.Machine(0).m_ActiveGotoState = true;
                         GotoStateInfo& request = rig.Goto(0);
                         request.m_StateID = StateNameID(std::uint32_t(f) % 3);
                         request.m_StartNormalizedTime = 0.5f;
                         request.m_CrossFadeDuration = 0.2f;
                     }});

    // Clips of other constant shapes, held as values where every copy reads
    // the clip's constants and fits the records' room (a vector and a
    // float, or floats alone): a float alone, a scale, a quaternion, a
    // vector and a float; the transition record's copies of the position
    // and float from the defaults are not. Lists past the room's lanes or
    // copies, three copies of mixed kinds among them, go through the copy
    // list.
    const HeldAsValues framesOnly{true, false};
    cases.push_back({"clips of a float alone", ConstantShape({}, false, true), {}, {}, framesOnly});
    cases.push_back({"clips of a scale alone", ConstantShape({kScaleType}, false, false), {}, {}, framesOnly});
    cases.push_back(
        {"clips of a quaternion alone", ConstantShape({kQuaternionType}, false, false), {}, {}, framesOnly});
    cases.push_back(
        {"clips of a position and a float", ConstantShape({}, true, true), {}, {}, HeldAsValues{true, true, true}});
    // State 1's clip has no curve of the float, which transitions copy from
    // the defaults: out of state 1 only the next clip's copies are held.
    // Slot 1's values are written over between frames, so that a transition
    // frame shows that it writes the next clip's values again, from that
    // clip's own room into slot 1.
    RigDescription nextHeld = ConstantShape({}, true, true);
    nextHeld.clips[1].hasFloat = false;
    const auto scribbleSlot = [](ControllerRig& rig, int f) {
        if (f % 3 != 1)
            return;
        ValueArray& slot = *rig.Workspace().m_BlendingSlots->m_SlotValues[1];
        std::fill_n(slot.m_PositionValues.Get(), slot.m_PositionCount, float4(9, -9, 9, 0));
        std::fill_n(slot.m_FloatValues.Get(), slot.m_FloatCount, -3.0f);
    };
    cases.push_back({"clips of a position and a float, one without the float's curve, slot 1 written over",
                     nextHeld, scribbleSlot, {}, HeldAsValues{true, true, true, true}});
    cases.push_back({"clips of a scale and a float", ConstantShape({kScaleType}, false, true), {}, {}, framesOnly});
    cases.push_back({"clips of a position and two floats, more lanes than the room",
                     ConstantShape({kFloatType}, true, true), {}, {}, HeldAsValues{}});
    cases.push_back({"clips of a scale and two floats, more lanes than the room",
                     ConstantShape({kFloatType, kScaleType}, false, true), {}, {}, HeldAsValues{}});
    cases.push_back({"clips of four floats", ConstantShape({kFloatType, kFloatType, kFloatType}, false, true), {}, {},
                     framesOnly});
    cases.push_back({"clips of five floats, more copies than the room",
                     ConstantShape({kFloatType, kFloatType, kFloatType, kFloatType}, false, true), {}, {},
                     HeldAsValues{}});
    cases.push_back({"clips of a position, a quaternion and a float, more lanes than the room",
                     ConstantShape({kQuaternionType}, true, true), {}, {}, HeldAsValues{}});
    // State 1's clip has no curve of the quaternion, which transitions into
    // and out of it copy from the defaults; the others' lists fit.
    RigDescription partial = ConstantShape({kQuaternionType}, false, true);
    partial.clips[1].hasExtras = false;
    cases.push_back({"clips of a quaternion and a float, one without the quaternion's curve", partial, {}, {},
                     framesOnly});
    // Values written between frames: a repeated frame writes each of the
    // list's values again.
    const auto scribbleValues = [](ControllerRig& rig, int f) {
        if (f % 5 != 2)
            return;
        ValueArray& values = *rig.Output().m_AnimatedValues;
        std::fill_n(values.m_ScaleValues.Get(), values.m_ScaleCount, float4(9, -9, 9, 1));
        std::fill_n(values.m_FloatValues.Get(), values.m_FloatCount, -3.0f);
    };
    cases.push_back({"clips of a scale and a float whose output values change between frames",
                     ConstantShape({kScaleType}, false, true), scribbleValues});
    cases.push_back({"clips of four floats whose output values change between frames",
                     ConstantShape({kFloatType, kFloatType, kFloatType}, false, true), scribbleValues});

    // The output's values and the clip memories renewed in the last frames
    // before each exit, the frame that starts the transition among them:
    // nothing the state's frame record kept for the old ones may reach the
    // transition. Clips whose copies are kept as values, whose list runs,
    // and whose float is sampled.
    const auto onTheEve = [](ControllerRig& rig) {
        const StateMachineMemory& machine = rig.Machine(0);
        const float time = machine.m_CurrentStatePreviousTime;
        return !machine.m_InTransition && time - float(int(time)) > 0.65f;
    };
    const std::tuple<const char*, RigDescription> eveRigs[] = {
        {"constant clips", Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)})},
        {"clips whose list runs", ConstantShape({kFloatType}, true, true)},
        {"clips whose float has a dense curve", SampledRing()}};
    for (const auto& [shape, rig] : eveRigs)
    {
        cases.push_back({std::string("the output's values in another array on the eve of each exit, ") + shape, rig,
                         [arrays, onTheEve](ControllerRig& animator, int) {
                             if (onTheEve(animator))
                                 animator.Output().m_AnimatedValues =
                                     CreateValueArray(animator.Bindings().m_ValuesConstant, *arrays);
                         }});
        cases.push_back({std::string("new clip memories on the eve of each exit, ") + shape, rig,
                         [onTheEve](ControllerRig& animator, int) {
                             if (onTheEve(animator))
                                 animator.RenewClipMemories();
                         }});
    }
    // Each transition completes exactly at 0.25 (steps of 1/16 s) and the
    // next exit lies just past it, so the first frame of every state starts
    // the next transition from the record the completion kept.
    RigDescription hurried = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    hurried.machines = {ExitTimeRing(3, 0.28125f, 0.25f)};
    cases.push_back({"a transition on the first frame of each state", hurried, {}, [](int) { return 1.0f / 16; }});

    // The clip table changes after every state has kept its records, once
    // in whatever frame and then in frames in the middle of a transition.
    cases.push_back({"another clip table once the records are kept", Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)}),
                     [](ControllerRig& rig, int f) {
                         const StateMachineMemory& machine = rig.Machine(0);
                         if (f == 100 || (f > 150 && f < 200 && machine.m_InTransition && machine.m_TransitionTime > 0.3f))
                             rig.ReverseClipTable();
                     }});
    return cases;
}

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

void ExpectSameMask(const ValueArrayMask& a, const ValueArrayMask& b, const std::string& where)
{
    for (std::uint32_t i = 0; i < a.m_PositionCount; ++i)
        EXPECT_EQ(a.m_PositionValues[i], b.m_PositionValues[i]) << where;
    for (std::uint32_t i = 0; i < a.m_QuaternionCount; ++i)
        EXPECT_EQ(a.m_QuaternionValues[i], b.m_QuaternionValues[i]) << where;
    for (std::uint32_t i = 0; i < a.m_ScaleCount; ++i)
        EXPECT_EQ(a.m_ScaleValues[i], b.m_ScaleValues[i]) << where;
    for (std::uint32_t i = 0; i < a.m_FloatCount; ++i)
        EXPECT_EQ(a.m_FloatValues[i], b.m_FloatValues[i]) << where;
}

// Every animated value, bit for bit.
void ExpectSameValues(const ValueArray& a, const ValueArray& b, const std::string& where)
{
    // An empty array may be null, which memcmp may not be given.
    const auto same = [&](const void* x, const void* y, std::size_t bytes, const char* type) {
        if (bytes != 0)
        {
            EXPECT_EQ(std::memcmp(x, y, bytes), 0) << where << " " << type;
        }
    };
    same(a.m_PositionValues.Get(), b.m_PositionValues.Get(), a.m_PositionCount * sizeof(float4), "positions");
    same(a.m_QuaternionValues.Get(), b.m_QuaternionValues.Get(), a.m_QuaternionCount * sizeof(float4), "quaternions");
    same(a.m_ScaleValues.Get(), b.m_ScaleValues.Get(), a.m_ScaleCount * sizeof(float4), "scales");
    same(a.m_FloatValues.Get(), b.m_FloatValues.Get(), a.m_FloatCount * sizeof(float), "floats");
}

void ExpectSameState(const StateOutput& a, const StateOutput& b, std::uint32_t motionSets, const std::string& where)
{
    EXPECT_EQ(Bits(a.m_StateTime), Bits(b.m_StateTime)) << where;
    EXPECT_EQ(Bits(a.m_StatePreviousTime), Bits(b.m_StatePreviousTime)) << where;
    EXPECT_EQ(a.m_StateIKOnFeet, b.m_StateIKOnFeet) << where;
    for (std::uint32_t m = 0; m < motionSets; ++m)
    {
        const MotionSetClips& x = a.m_MotionSetClipsArray[m];
        const MotionSetClips& y = b.m_MotionSetClipsArray[m];
        ASSERT_EQ(x.m_ClipCount, y.m_ClipCount) << where;
        for (std::uint32_t k = 0; k < x.m_ClipCount; ++k)
        {
            EXPECT_EQ(x.m_ClipIndexArray[k], y.m_ClipIndexArray[k]) << where;
            EXPECT_EQ(Bits(x.m_ClipWeightArray[k]), Bits(y.m_ClipWeightArray[k])) << where;
            EXPECT_EQ(x.m_ClipReverseArray[k], y.m_ClipReverseArray[k]) << where;
            EXPECT_EQ(Bits(x.m_ClipCycleOffsetArray[k]), Bits(y.m_ClipCycleOffsetArray[k])) << where;
        }
    }
}

void ExpectSameMachine(ControllerRig& a, ControllerRig& b, const std::string& where)
{
    const StateMachineMemory& p = a.Machine(0);
    const StateMachineMemory& q = b.Machine(0);
    EXPECT_EQ(p.m_CurrentStateIndex, q.m_CurrentStateIndex) << where;
    EXPECT_EQ(p.m_NextStateIndex, q.m_NextStateIndex) << where;
    EXPECT_EQ(p.m_TransitionId, q.m_TransitionId) << where;
    for (float StateMachineMemory::*field :
         {&StateMachineMemory::m_CurrentStatePreviousTime, &StateMachineMemory::m_NextStatePreviousTime,
          &StateMachineMemory::m_CurrentStateDuration, &StateMachineMemory::m_NextStateDuration,
          &StateMachineMemory::m_TransitionTime, &StateMachineMemory::m_TransitionDuration,
          &StateMachineMemory::m_TransitionOffset})
        EXPECT_EQ(Bits(p.*field), Bits(q.*field)) << where;
    EXPECT_EQ(p.m_InTransition, q.m_InTransition) << where;
    EXPECT_EQ(p.m_InInterruptedTransition, q.m_InInterruptedTransition) << where;
    EXPECT_EQ(p.m_ActiveGotoState, q.m_ActiveGotoState) << where;
    for (std::uint32_t m = 0; m < p.m_MotionSetCount; ++m)
        EXPECT_EQ(Bits(p.m_MotionSetAutoWeightArray[m]), Bits(q.m_MotionSetAutoWeightArray[m])) << where;
    const StateMachineOutput& x = *a.Workspace().m_StateMachineOutputs[0];
    const StateMachineOutput& y = *b.Workspace().m_StateMachineOutputs[0];
    EXPECT_EQ(Bits(x.m_TransitionBlendFactor), Bits(y.m_TransitionBlendFactor)) << where;
    ExpectSameState(x.m_CurrentStateOutput, y.m_CurrentStateOutput, x.m_MotionSetCount, where + " current");
    ExpectSameState(x.m_NextStateOutput, y.m_NextStateOutput, x.m_MotionSetCount, where + " next");
    EXPECT_EQ(a.EvalWorkspace().m_FootIKRequested, b.EvalWorkspace().m_FootIKRequested) << where;
}

void ExpectSameLayers(ControllerRig& a, ControllerRig& b, const std::string& where)
{
    ExpectSameValues(*a.Output().m_AnimatedValues, *b.Output().m_AnimatedValues, where);
    for (std::uint32_t k = 0; k < a.Parameters().m_FloatCount; ++k)
        EXPECT_EQ(Bits(a.Parameters().m_FloatValues[k]), Bits(b.Parameters().m_FloatValues[k])) << where;
    for (std::uint32_t k = 0; k < a.Parameters().m_BoolCount; ++k)
        EXPECT_EQ(a.Bool(k), b.Bool(k)) << where;
    const ControllerWorkspace& p = a.Workspace();
    const ControllerWorkspace& q = b.Workspace();
    ExpectSameMask(*p.m_UnwrittenMask, *q.m_UnwrittenMask, where + " unwritten");
    ExpectSameMask(*p.m_LayerMask, *q.m_LayerMask, where + " layer");
    ExpectSameMask(*p.m_ClipMask, *q.m_ClipMask, where + " clip");
    for (std::uint32_t k = 0; k < 2; ++k)
        EXPECT_EQ(Bits(p.m_BlendingSlots->m_SlotWeights[k]), Bits(q.m_BlendingSlots->m_SlotWeights[k])) << where;
    const ValueArray& slot = *p.m_BlendingSlots->m_SlotValues[1];
    const ValueArray& otherSlot = *q.m_BlendingSlots->m_SlotValues[1];
    ExpectSameValues(slot, otherSlot, where + " slot 1");
    const BlendingState& interrupted = a.Memory().m_ControllerMemory->m_InteruptedTransitionsBlendingStateArray[0];
    const BlendingState& otherInterrupted = b.Memory().m_ControllerMemory->m_InteruptedTransitionsBlendingStateArray[0];
    const ValueArray& saved = *interrupted.m_DynamicValuesBlending;
    const ValueArray& otherSaved = *otherInterrupted.m_DynamicValuesBlending;
    ExpectSameValues(saved, otherSaved, where + " interrupted");
    ExpectSameMask(*interrupted.m_DynamicValuesBlendingMask, *otherInterrupted.m_DynamicValuesBlendingMask,
                   where + " interrupted");
    const RootMotionOutput* motion = a.Output().m_RootMotion;
    ASSERT_EQ(motion == nullptr, b.Output().m_RootMotion == nullptr) << where;
    if (motion != nullptr)
    {
        EXPECT_EQ(std::memcmp(motion, b.Output().m_RootMotion, sizeof(RootMotionOutput)), 0) << where << " motion";
        EXPECT_EQ(std::memcmp(p.m_LayerBlendingState.m_MotionBlending.Get(), q.m_LayerBlendingState.m_MotionBlending.Get(),
                              sizeof(RootMotionOutput)),
                  0)
            << where << " layer motion";
    }
    ASSERT_EQ(p.m_EvaluatedClipCount, q.m_EvaluatedClipCount) << where;
    for (std::uint32_t i = 0; i < p.m_EvaluatedClipCount; ++i)
    {
        const EvaluatedClip& r = p.m_EvaluatedClips[i];
        const EvaluatedClip& s = q.m_EvaluatedClips[i];
        EXPECT_EQ(r.m_ClipIndex, s.m_ClipIndex) << where;
        EXPECT_EQ(Bits(r.m_Weight), Bits(s.m_Weight)) << where;
        EXPECT_EQ(Bits(r.m_PreviousTime), Bits(s.m_PreviousTime)) << where;
        EXPECT_EQ(Bits(r.m_Time), Bits(s.m_Time)) << where;
        EXPECT_EQ(r.m_Reverse, s.m_Reverse) << where;
    }
}

// How many samples a clip's curves write: its timed curves', and with
// constants its sampled constant curves' after them.
std::uint32_t SampledCount(const dozivar::Clip& clip, const ClipMemory& memory, bool constants)
{
    return clip.m_StreamedClip.curveCount + clip.m_DenseClip.m_CurveCount +
           (constants ? memory.m_ConstantClipValueCount : 0);
}

// The samples the clips' timed curves write: the most any clip takes.
std::uint32_t TimedSampleCount(const ControllerRig& rig)
{
    std::uint32_t count = 0;
    const ClipTable table = rig.Clips();
    for (std::uint32_t i = 0; i < table.m_Count; ++i)
    {
        const ClipMuscleConstant* constant = table.m_Bindings[i].m_ClipConstant;
        const ClipMemory* memory = rig.ClipMemories().m_ClipMemories[i];
        if (constant != nullptr && memory != nullptr)
            count = std::max(count, SampledCount(*constant->m_Clip, *memory, false));
    }
    return count;
}

// The samples of the next clip of a transition record, constants too:
// the frame that starts the transition writes them as the full evaluation
// does, its next clip sampled last.
std::uint32_t NextClipSampleCount(const SteadyTransitionRecord& transition)
{
    const SteadyTransitionSources& next = transition.m_Sources[1];
    return SampledCount(*next.m_Clip, *next.m_Memory, true);
}

// The first sample, every timed one and the first sampled ones besides: a
// frame sampling a clip writes the clip memories the caller handed in.
// Frames played from a record read the clips' constants from their copies
// and leave their samples as they were.
void ExpectSameSamples(const ControllerRig& a, const ControllerRig& b, const std::string& where,
                       std::uint32_t sampled = 0)
{
    const float* x = a.ClipMemories().m_ClipOutput->m_Values.Get();
    const float* y = b.ClipMemories().m_ClipOutput->m_Values.Get();
    const std::uint32_t count = std::max({1u, TimedSampleCount(a), sampled});
    for (std::uint32_t i = 0; i < count; ++i)
        EXPECT_EQ(Bits(x[i]), Bits(y[i])) << where << " sample " << i;
}

// The frame, transition and kept transition records go, so that the next
// frame takes the full evaluation.
void ForgetRecords(ControllerRig& rig)
{
    rig.EvalWorkspace().m_SteadyFrame = SteadyFrameRecord{};
    rig.Workspace().m_SteadyTransition.m_Controller = nullptr;
}

float Delta(int f)
{
    if (f % 41 == 40)
        return 0.9f; // crosses exit times and whole cycles
    if (f % 17 == 16)
        return 0.0f;
    return 1.0f / 30.0f;
}
} // namespace

TEST(SteadyFrameRecord, RepeatedFramesMatchTheFullEvaluation)
{
    int transitionFrames = 0;
    int machineTransitionFrames = 0;
    int firstFrames = 0;
    // Frames whose layers start a transition from the held state's records
    // (the held clip's masks) instead of the full layer evaluation: only
    // after machines that left a held state's frame record, and keeping
    // the transition record.
    std::uint32_t heldStarts = 0;
    for (const Case& c : Cases())
    {
        ControllerRig repeated(c.rig);
        ControllerRig full(c.rig);
        int repeats = 0;
        int framesHeld = 0;
        int transitionsHeld = 0;
        int nextHeld = 0;
        int nextAloneHeld = 0;
        for (int f = 0; f < 240; ++f)
        {
            if (c.poke)
            {
                c.poke(repeated, f);
                c.poke(full, f);
            }
            ForgetRecords(full);
            // A frame record kept by the frame that completed a transition.
            const bool first = repeated.EvalWorkspace().m_SteadyFrame.m_FirstFrame;
            const float delta = c.delta ? c.delta(f) : Delta(f);
            repeated.StepMachines(delta);
            firstFrames += first && repeated.EvalWorkspace().m_SteadyFrame.m_MachinesRepeated ? 1 : 0;
            repeats += repeated.EvalWorkspace().m_SteadyFrame.m_MachinesRepeated ? 1 : 0;
            const SteadyTransitionRecord& transition = repeated.Workspace().m_SteadyTransition;
            transitionFrames += transition.m_Controller != nullptr ? 1 : 0;
            machineTransitionFrames += transition.m_Controller != nullptr && transition.m_MachineRepeats ? 1 : 0;
            const SteadyFrameRecord& frame = repeated.EvalWorkspace().m_SteadyFrame;
            framesHeld += frame.m_MachinesRepeated && frame.m_Constants.Holds() ? 1 : 0;
            transitionsHeld += transition.m_Controller != nullptr && transition.m_Clips[0].m_Constants.Holds() ? 1 : 0;
            nextHeld += transition.m_Controller != nullptr && transition.m_Clips[1].m_Constants.Holds() ? 1 : 0;
            nextAloneHeld += transition.m_Controller != nullptr && transition.m_Clips[1].m_Constants.Holds() &&
                                     !transition.m_Clips[0].m_Constants.Holds()
                                 ? 1
                                 : 0;
            const bool leaves = frame.m_LeavesHeldState;
            const std::uint32_t starts = repeated.Workspace().m_HeldTransitionStarts;
            EvaluateControllerLayers(repeated.Bindings(), repeated.Input(), repeated.Output(), repeated.Memory(),
                                     repeated.EvalWorkspace(), repeated.ClipMemories());
            const std::uint32_t started = repeated.Workspace().m_HeldTransitionStarts - starts;
            heldStarts += started;
            full.Step(delta);
            const std::string where = c.name + " frame " + std::to_string(f);
            if (started != 0)
            {
                EXPECT_TRUE(started == 1 && leaves && repeated.Machine(0).m_InTransition &&
                            transition.m_Controller != nullptr)
                    << where;
            }
            ExpectSameMachine(repeated, full, where);
            ExpectSameLayers(repeated, full, where);
            ExpectSameSamples(repeated, full, where, started != 0 ? NextClipSampleCount(transition) : 0);
            if (HasFailure())
                return;
        }
        // Most frames of these rigs hold their state.
        EXPECT_GT(repeats, 100) << c.name;
        if (c.held)
        {
            EXPECT_EQ(framesHeld > 0, c.held->frames) << c.name << ": " << framesHeld << " frames";
            EXPECT_EQ(transitionsHeld > 0, c.held->transitions) << c.name << ": " << transitionsHeld << " frames";
            EXPECT_EQ(nextHeld > 0, c.held->next) << c.name << ": " << nextHeld << " next clip frames";
            EXPECT_EQ(nextAloneHeld > 0, c.held->nextAlone)
                << c.name << ": " << nextAloneHeld << " frames of the next clip's alone";
        }
    }
    EXPECT_GT(transitionFrames, 200);
    EXPECT_GT(machineTransitionFrames, 150);
    EXPECT_GT(firstFrames, 20);
    EXPECT_GT(heldStarts, 300u);
}

// A frame whose controller or memory is not the record's takes the full
// evaluation, and so does one of a controller of two layers.
TEST(SteadyFrameRecord, IsKeptOnlyForItsControllerAndMemoryAndForOneLayer)
{
    ControllerRig rig(Ring({Clip(1, 2), Clip(3, 4)}));
    for (int f = 0; f < 5; ++f)
        rig.Step(1.0f / 30.0f);
    const SteadyFrameRecord& frame = rig.EvalWorkspace().m_SteadyFrame;
    ASSERT_NE(frame.m_Controller, nullptr);
    rig.StepMachines(1.0f / 30.0f);
    EXPECT_TRUE(frame.m_MachinesRepeated);

    SteadyFrameRecord& changed = rig.EvalWorkspace().m_SteadyFrame;
    changed.m_Memory = nullptr;
    rig.StepMachines(1.0f / 30.0f);
    EXPECT_FALSE(frame.m_MachinesRepeated);
    EXPECT_EQ(frame.m_Controller, nullptr);

    RigDescription two = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6), Clip(7, 8)});
    two.machines.push_back(ExitTimeRing(2, 0.75f, 0.3f));
    RigLayer second;
    second.machine = 1;
    second.weight = 0.5f;
    two.layers.push_back(second);
    ControllerRig layered(two);
    for (int f = 0; f < 5; ++f)
        layered.Step(1.0f / 30.0f);
    EXPECT_EQ(layered.EvalWorkspace().m_SteadyFrame.m_Controller, nullptr);
}

// The machines' half repeats from the frame record only for the state and
// clip table its state record was kept for: a frame of another clip table
// (the same clips at another address, or the same address with an entry
// fewer) or with the machine put in another state takes the full
// evaluation and drops the record.
TEST(SteadyFrameRecord, MachinesRepeatOnlyForTheRecordedStateAndClipTable)
{
    struct Change
    {
        std::string name;
        std::function<ClipTable(ControllerRig&, std::vector<ClipBinding>&)> apply;
        bool repeats;
    };
    const std::vector<Change> changes = {
        {"none", [](ControllerRig& rig, std::vector<ClipBinding>&) { return rig.Clips(); }, true},
        {"the clip table copied elsewhere",
         [](ControllerRig& rig, std::vector<ClipBinding>& copy) {
             const ClipTable table = rig.Clips();
             copy.assign(table.m_Bindings, table.m_Bindings + table.m_Count);
             return ClipTable{copy.data(), table.m_Count};
         },
         false},
        {"the clip table an entry shorter",
         [](ControllerRig& rig, std::vector<ClipBinding>&) {
             const ClipTable table = rig.Clips();
             return ClipTable{table.m_Bindings, table.m_Count - 1};
         },
         false},
        {"another current state",
         [](ControllerRig& rig, std::vector<ClipBinding>&) {
             StateMachineMemory& machine = rig.Machine(0);
             machine.m_CurrentStateIndex = (machine.m_CurrentStateIndex + 1) % 3;
             return rig.Clips();
         },
         false},
    };
    for (const Change& change : changes)
    {
        ControllerRig rig(Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)}));
        for (int f = 0; f < 5; ++f)
            rig.Step(1.0f / 30.0f);
        const SteadyFrameRecord& frame = rig.EvalWorkspace().m_SteadyFrame;
        ASSERT_NE(frame.m_Controller, nullptr) << change.name;
        std::vector<ClipBinding> copy;
        const ClipTable clips = change.apply(rig, copy);
        rig.Input().m_DeltaTime = 1.0f / 30.0f;
        EvaluateStateMachines(rig.Avatar(), rig.Input(), rig.Output(), rig.Memory(), rig.EvalWorkspace(),
                              rig.Bindings().m_ControllerConstant, clips);
        EXPECT_EQ(frame.m_MachinesRepeated, change.repeats) << change.name;
        EXPECT_EQ(frame.m_Controller != nullptr, change.repeats) << change.name;
    }
}

namespace
{
// Whether the controller's one entry would play the rig's next frame of
// this step from the frame record: a kept record past its first frame,
// and a held state stepping forward below the record's quiet bound.
bool PlaysFromRecord(ControllerRig& rig, float delta)
{
    const SteadyFrameRecord& frame = rig.EvalWorkspace().m_SteadyFrame;
    const StateMachineMemory& machine = rig.Machine(0);
    if (frame.m_Controller == nullptr || frame.m_FirstFrame || machine.m_InTransition ||
        machine.m_ActiveGotoState)
        return false;
    const float time = StateMachine::RepeatedStateTime(machine, delta);
    return time >= machine.m_CurrentStatePreviousTime && time < frame.m_QuietBefore;
}

// Whether the one entry would play the rig's next frame in the middle of
// a transition from the transition record, the machine repeating from it.
// The step is not needed: a frame that would complete the transition
// counts as well. The parameter keeps PlaysFromRecord's signature.
bool PlaysMidTransition(ControllerRig& rig, float)
{
    const SteadyTransitionRecord& transition = rig.Workspace().m_SteadyTransition;
    const StateMachineMemory& machine = rig.Machine(0);
    return rig.EvalWorkspace().m_SteadyFrame.m_Controller == nullptr && transition.m_Controller != nullptr &&
           transition.m_MachineRepeats && machine.m_InTransition && !machine.m_ActiveGotoState;
}

// A change made before a frame the one entry would play from the record.
struct RecordFrameCase
{
    std::string name;
    RigDescription rig;
    // Whether frame f of those frames takes the change.
    std::function<bool(int f)> when;
    // The change, on both animators.
    std::function<void(ControllerRig&, int f)> poke = {};
    // The step the frame takes instead; none: Delta.
    float stepBack = 0;
    // Which frames count as played from a record.
    std::function<bool(ControllerRig&, float)> plays = PlaysFromRecord;
};

// The records the caller hands in change in turn: the clip memories, then
// the avatar memory, then (for good: its layer no longer plays from a
// record) the layers' controller constant.
void RebindInTurn(ControllerRig& rig, int f)
{
    if (f < 100)
        rig.RenewClipMemories();
    else if (f < 200)
        rig.CopyMemory();
    else
        rig.RebindAdditiveController();
}

// A request for state f % 3 from the start time given, cut or faded by turns.
std::function<void(ControllerRig&, int)> RequestStateOfFrame(float startTime)
{
    return [startTime](ControllerRig& rig, int f) {
        rig.Machine(0).m_ActiveGotoState = true;
        GotoStateInfo& request = rig.Goto(0);
        request.m_StateID = StateNameID(std::uint32_t(f) % 3);
        request.m_StartNormalizedTime = startTime;
        request.m_CrossFadeDuration = f % 2 ? 0.0f : 0.2f;
    };
}

std::vector<RecordFrameCase> RecordFrameCases()
{
    std::vector<RecordFrameCase> cases;
    RigDescription driven = Ring({Clip(1, 2), Clip(3, 4)});
    driven.floatDrivesParameter = 0;
    cases.push_back({"a curve-driven parameter set", driven, [](int f) { return f % 3 == 0; },
                     [](ControllerRig& rig, int) { rig.SetFloat(0, -7.0f); }});
    // The bool opens state 0's transition at its next exit time.
    cases.push_back({"a bool set", Switch(kBoolType, true), [](int f) { return f % 4 == 1; },
                     [](ControllerRig& rig, int f) { rig.SetBool(0, f % 8 == 1); }});
    cases.push_back({"a request", Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)}), [](int f) { return f % 5 == 0; },
                     RequestStateOfFrame(0.4f)});
    // Back over the cycle's start: the exit time of the cycle before is
    // met again on the way forward.
    RigDescription backwards = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    for (auto& state : backwards.machines[0].states)
        state.transitions[0].offset = 0.85f;
    cases.push_back({"a step back", backwards, [](int f) { return f % 6 == 0; }, {}, -0.3f});
    cases.push_back({"a short step back", Ring({Clip(1, 2), Clip(3, 4)}), [](int f) { return f % 4 == 2; }, {},
                     -0.01f});
    cases.push_back({"output values written", Ring({Clip(1, 2), Clip(3, 4)}), [](int f) { return f % 2 == 0; },
                     [](ControllerRig& rig, int) {
                         rig.Output().m_AnimatedValues->m_PositionValues[0] = float4(9, -9, 9, 0);
                         rig.Output().m_AnimatedValues->m_FloatValues[0] = -3.0f;
                     }});
    RigDescription masked = Ring({Clip(1, 2), Clip(3, 4)});
    masked.layers[0].writesFloat = false;
    cases.push_back({"a value left to the defaults written", masked, [](int f) { return f % 2 == 0; },
                     [](ControllerRig& rig, int) { rig.Output().m_AnimatedValues->m_FloatValues[0] = -3.0f; }});
    cases.push_back({"another clip table", Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)}),
                     [](int f) { return f % 50 == 10; }, [](ControllerRig& rig, int) { rig.ReverseClipTable(); }});
    // A frame played from a record after such a change would sample into
    // the old clip memories, advance the old machine memory or play the
    // layer the controller no longer has.
    cases.push_back({"clip memories, avatar memory and controller rebound in a held state", SampledRing(),
                     [](int f) { return f % 7 < 3; }, RebindInTurn});
    RecordFrameCase mid{"clip memories, avatar memory and controller rebound in a transition", SampledRing(),
                        [](int f) { return f % 5 < 3; }, RebindInTurn};
    mid.plays = PlaysMidTransition;
    cases.push_back(mid);

    // Root-bone walks: the frame's motion comes from the record's previous
    // time and motion, which such a change leaves stale.
    RigDescription walks = Ring({Clip(1, 2), Clip(3, 4), Clip(5, 6)});
    walks.rootBone = true;
    for (std::uint32_t k = 0; k < 3; ++k)
        walks.clips[k].walk = float4(float(k + 1), 0, 1, 0);
    walks.machines[0].states[1].leafCycleOffset = 0.3f;
    walks.machines[0].states[2].reverse = true;
    cases.push_back({"a root-bone walk stepping back over the loop point", HeldWalk(1.0f, 0.35f),
                     [](int f) { return f % 6 == 0; }, {}, -0.3f});
    cases.push_back({"a root-bone walk stepping back a little", HeldWalk(-1.0f, 0.0f), [](int f) { return f % 4 == 2; },
                     {}, -0.01f});
    // More than half a cycle forward: the delta crosses the loop point.
    cases.push_back({"a root-bone walk taking a long step", HeldWalk(2.5f, 0.35f), [](int f) { return f % 5 == 1; }, {},
                     0.3f});
    cases.push_back({"a root-bone walk whose pace changes", HeldWalk(1.0f, 0.0f), [](int f) { return f % 9 > 5; }, {},
                     1.0f / 7.0f});
    cases.push_back({"a root-bone walk whose previous time is moved", HeldWalk(2.5f, 0.35f),
                     [](int f) { return f % 3 == 1; },
                     [](ControllerRig& rig, int) { rig.Machine(0).m_CurrentStatePreviousTime += 0.01f; }});
    // Layer 0 plays at full weight whatever its weight says.
    cases.push_back({"a root-bone walk whose layer weight changes", walks, [](int f) { return f % 4 == 3; },
                     [](ControllerRig& rig, int f) { rig.LayerWeight(0) = f % 8 == 3 ? 0.25f : 1.0f; }});
    cases.push_back({"a root-bone walk whose values and samples are written", walks, [](int f) { return f % 3 == 0; },
                     [](ControllerRig& rig, int f) {
                         rig.Output().m_AnimatedValues->m_PositionValues[0] = float4(9, -9, 9, 0);
                         rig.Output().m_AnimatedValues->m_FloatValues[0] = -3.0f;
                         if (f % 2 == 0)
                             std::fill_n(rig.ClipMemories().m_ClipOutput->m_Values.Get(), 11, -55.0f);
                     }});
    cases.push_back(
        {"a request in a root-bone walk", walks, [](int f) { return f % 5 == 0; }, RequestStateOfFrame(0.6f)});
    cases.push_back({"clip memories, avatar memory and controller rebound in a root-bone walk", walks,
                     [](int f) { return f % 7 < 3; }, RebindInTurn});
    // A root-bone clip without motion curves still writes the whole motion
    // record (no motion) and its values each frame, over what was there.
    RigDescription curveless = HeldWalk(1.0f, 0.35f);
    curveless.clips[0].motionCurves = false;
    cases.push_back({"a root-bone clip without motion curves whose values and motion are written", curveless,
                     [](int f) { return f % 3 == 0; },
                     [](ControllerRig& rig, int) {
                         rig.Output().m_AnimatedValues->m_PositionValues[0] = float4(9, -9, 9, 0);
                         rig.Output().m_RootMotion->m_DX.t = float4(4, 5, 6, 0);
                         rig.Output().m_RootMotion->m_MotionX.t = float4(-4, 5, -6, 0);
                     }});
    // The float of state 1's clip, which has no curve of it, comes from the
    // defaults as they are in each frame of a transition into or out of it.
    RigDescription sparse = Ring({Clip(1, 2), Clip(3, 4)});
    sparse.clips[1].hasFloat = false;
    RecordFrameCase defaults{"a default changed in a transition with a clip without the float's curve", sparse,
                             [](int f) { return f % 2 == 0; },
                             [](ControllerRig& rig, int f) {
                                 rig.Bindings().m_DefaultValues->m_FloatValues[0] = -50.0f - float(f);
                             }};
    defaults.plays = PlaysMidTransition;
    cases.push_back(defaults);
    // The same for a quaternion, beside a position and a float the clips
    // have constant curves of.
    RigDescription noQuaternion = ConstantShape({kQuaternionType}, true, true);
    noQuaternion.clips[1].hasExtras = false;
    RecordFrameCase quaternion{"a default quaternion changed in a transition with a clip without its curve",
                               noQuaternion, [](int f) { return f % 2 == 0; },
                               [](ControllerRig& rig, int f) {
                                   rig.Bindings().m_DefaultValues->m_QuaternionValues[0] =
                                       float4(0.5f, float(f), -0.5f, 0.25f);
                               }};
    quaternion.plays = PlaysMidTransition;
    cases.push_back(quaternion);
    // Every value of clips held as values written over, in held states and
    // in transitions.
    const auto scribbleAll = [](ControllerRig& rig, int f) {
        ValueArray& values = *rig.Output().m_AnimatedValues;
        std::fill_n(values.m_PositionValues.Get(), values.m_PositionCount, float4(9, -9, 9, 0));
        std::fill_n(values.m_ScaleValues.Get(), values.m_ScaleCount, float4(-2, 2, -2, 1));
        std::fill_n(values.m_FloatValues.Get(), values.m_FloatCount, -3.0f - float(f));
    };
    cases.push_back({"output values of a scale and a float written", ConstantShape({kScaleType}, false, true),
                     [](int f) { return f % 2 == 0; }, scribbleAll});
    RecordFrameCase mixed{"output values of a position and a float written in a transition",
                          ConstantShape({}, true, true), [](int f) { return f % 2 == 0; }, scribbleAll};
    mixed.plays = PlaysMidTransition;
    cases.push_back(mixed);
    return cases;
}

// One frame through the controller's one entry (EvaluateController); true
// when it played from the frame record. A frame RepeatSteadyFrame turns
// down is left as it was, so the entry then plays it as a whole.
bool StepOneEntry(ControllerRig& rig, float delta)
{
    rig.Input().m_DeltaTime = delta;
    if (RepeatSteadyFrame(rig.Bindings(), rig.Input(), rig.Output(), rig.Memory(), rig.EvalWorkspace(),
                          rig.Bindings().m_ControllerConstant, rig.Clips(), rig.ClipMemories()))
        return true;
    rig.Step(delta);
    return false;
}
} // namespace

// The controller's one entry plays most frames of the record cases from
// the frame record, bit for bit as the two halves of a frame with the
// records forgotten.
TEST(SteadyFrameRecord, OneEntryFramesMatchTheFullEvaluation)
{
    for (const Case& c : Cases())
    {
        ControllerRig single(c.rig);
        ControllerRig full(c.rig);
        int fromRecord = 0;
        for (int f = 0; f < 240; ++f)
        {
            if (c.poke)
            {
                c.poke(single, f);
                c.poke(full, f);
            }
            ForgetRecords(full);
            const float delta = c.delta ? c.delta(f) : Delta(f);
            fromRecord += StepOneEntry(single, delta) ? 1 : 0;
            full.Step(delta);
            const std::string where = c.name + " frame " + std::to_string(f);
            ExpectSameMachine(single, full, where);
            ExpectSameLayers(single, full, where);
            if (HasFailure())
                return;
        }
        EXPECT_GT(fromRecord, 80) << c.name;
    }
}

// A parameter, a request, a step back or the output changed before a
// frame the one entry would play from the record: it plays it as the full
// evaluation does, from the record where that still holds.
TEST(SteadyFrameRecord, OneEntryFramesAfterAChangeMatchTheFullEvaluation)
{
    for (const RecordFrameCase& c : RecordFrameCases())
    {
        ControllerRig single(c.rig);
        ControllerRig full(c.rig);
        int changed = 0;
        for (int f = 0; f < 300; ++f)
        {
            float delta = Delta(f);
            if (c.when(f) && c.plays(single, delta))
            {
                ++changed;
                if (c.poke)
                {
                    c.poke(single, f);
                    c.poke(full, f);
                }
                if (c.stepBack != 0)
                    delta = c.stepBack;
            }
            ForgetRecords(full);
            const std::uint32_t starts = single.Workspace().m_HeldTransitionStarts;
            StepOneEntry(single, delta);
            full.Step(delta);
            const std::string where = c.name + " frame " + std::to_string(f);
            ExpectSameMachine(single, full, where);
            ExpectSameLayers(single, full, where);
            const bool started = single.Workspace().m_HeldTransitionStarts != starts;
            ExpectSameSamples(single, full, where,
                              started ? NextClipSampleCount(single.Workspace().m_SteadyTransition) : 0);
            if (HasFailure())
                return;
        }
        EXPECT_GT(changed, 3) << c.name;
    }
}
} // namespace steady_frame_tests
