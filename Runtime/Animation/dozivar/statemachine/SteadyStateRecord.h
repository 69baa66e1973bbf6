#pragma once
// What a frame of the machine's current state needs from the constants,
// gathered when the state becomes current: the state's speed and feet
// flag, each motion set's single clip and tree duration (every tree of the
// state has one leaf), and one exit time of each transition that may leave
// it. A frame of that state, in a transition or not, then reads this record
// instead of the state, tree, leaf and clip constants; one where the state
// holds searches the transitions only when one of the exit times is met.
// Everything in it follows from the machine constant and the clip table
// alone.
#include "Runtime/Animation/dozivar/animation/ClipBinding.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineConstant.h"

#include <cstddef>
#include <cstdint>

namespace dozivar
{
// One motion set's clip as the state writes it each frame.
struct SteadyMotionSet
{
    bool m_HasTree = false;
    bool m_ClipFound = false; // else the entry is written and not counted
    bool m_Reverse = false;
    bool m_Mirror = false;
    std::uint32_t m_ClipIndex = 0;
    float m_Weight = 0;
    float m_CycleOffset = 0;
    float m_TreeDuration = 0;
};

// The fields a frame reads first, with the exit times, fill the first
// cache line; motion set 0 opens the second.
struct alignas(64) SteadyStateRecord
{
    static constexpr std::uint32_t kMaxMotionSets = 4;
    static constexpr std::uint32_t kMaxExitTimes = 6;

    const StateMachineConstant* m_Machine = nullptr; // null: no record
    const ClipBinding* m_Clips = nullptr;
    std::uint32_t m_ClipCount = 0;
    std::uint32_t m_State = 0;
    std::uint32_t m_MotionSetCount = 0; // the sets the state evaluates
    float m_Speed = 1;
    bool m_IKOnFeet = false;
    // False when the state has a tree of more than one leaf: its frames take
    // the full evaluation.
    bool m_Usable = false;
    // Every transition that may start needs one of the exit times below;
    // otherwise each frame searches them all.
    bool m_Screened = false;
    std::uint32_t m_ExitTimeCount = 0;
    float m_ExitTimes[kMaxExitTimes] = {};
    SteadyMotionSet m_MotionSets[kMaxMotionSets];
};

static_assert(offsetof(SteadyStateRecord, m_MotionSets) == 64);

// Whether the record stands for this state of this machine and clip table.
inline bool SteadyRecordFits(const SteadyStateRecord& record, const StateMachineConstant& machine,
                             std::uint32_t state, const ClipTable& clips)
{
    return record.m_Machine == &machine && record.m_State == state && record.m_Clips == clips.m_Bindings &&
           record.m_ClipCount == clips.m_Count;
}

// Fills the transition screen: one exit time per transition with
// conditions (one without conditions never starts). Unscreened when a
// transition has no exit time or there are too many.
void ScreenSteadyTransitions(const StateMachineConstant& machine, const StateConstant& state,
                             SteadyStateRecord& record);

// False only when no screened transition can start between the two times.
bool SteadyTransitionsMayStart(const SteadyStateRecord& record, float previousTime, float time);

// A bound for frames that start at or after the state time `from` and do
// not go back: one whose time t has previous time <= t and t < the bound
// meets none of the record's exit times (SteadyTransitionsMayStart is
// false). The bound stays below the cycle's end and each exit time still
// ahead; -inf when there is none (unscreened, or a time off the fast test).
float SteadyQuietBefore(const SteadyStateRecord& record, float from);
} // namespace dozivar
