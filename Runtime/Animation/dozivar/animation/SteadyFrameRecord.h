#pragma once
// What a frame of a one-machine, one-layer controller without a human needs when
// its state held through the last frame and layer 0 played the state's one
// clip from its layer record: the records the frame writes, reached
// without the constant's and memory's pointer arrays. Such a frame leaves
// the machine's clip lists and weights, the trigger flags, the masks and
// the slot weight as the last frame left them; it only advances the state's
// times, samples the clip into the output and records it. Kept by the frame
// that qualified, dropped by any frame that does not. It relies on those
// records being written by the evaluation alone (a request only sets the
// memory's request flag, which it checks); code that writes a machine's
// memory or output otherwise must clear m_Controller.
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineRecords.h"

#include <cstdint>

namespace dozivar
{
struct AvatarMemory;
struct Clip;
struct ClipMemory;
struct ClipMemorySet;
struct ClipOutput;
struct ClipValueCopy;
struct EvaluatedClip;
struct ValueArray;

// Layer 0's clip: what its frame reads and writes, gathered from the clip
// constant, the binding, the clip memory set and the output when the
// record is kept, so that a repeated frame touches these lines and the
// sampled records only.
struct SteadyFrameClip
{
    // Keys: the records the pointers below come from.
    const ClipMemorySet* m_ClipMemories = nullptr;
    const ValueArray* m_Values = nullptr;   // the output's animated values
    const ValueArray* m_Defaults = nullptr; // the bindings' defaults
    const Clip* m_Clip = nullptr;
    ClipMemory* m_Memory = nullptr;
    ClipOutput* m_Output = nullptr;
    EvaluatedClip* m_Record = nullptr; // this clip's evaluated-clip record, the frame's only one
    const ClipValueCopy* m_Copies = nullptr;
    std::uint32_t m_CopyCount = 0;
    // The clip constant's time range, the cycle offset of its time (the
    // clip's and the leaf's) and of its record's previous time (the clip's).
    float m_StartTime = 0;
    float m_StopTime = 1;
    float m_TimeOffset = 0;
    float m_PreviousTimeOffset = 0;
    // The state time and clip time of the last frame: the previous time of
    // a frame whose state's previous time has the same bits, when both
    // offsets are the same.
    float m_LastStateTime = 0;
    float m_LastClipTime = 0;
    bool m_SameOffsets = false;
    bool m_Loop = false;
    bool m_Reverse = false;
    bool m_CopiesParameters = false; // some parameter is driven by a curve
    bool m_DefaultsMayFill = true;    // the layer record's masks leave some value unwritten
};

struct SteadyFrameRecord
{
    const ControllerConstant* m_Controller = nullptr; // null: no record
    const AvatarMemory* m_Memory = nullptr;
    const StateMachineConstant* m_Machine = nullptr;
    StateMachineMemory* m_MachineMemory = nullptr;
    StateMachineOutput* m_MachineOutput = nullptr;
    const SteadyStateRecord* m_State = nullptr;
    // This frame's machines only advanced the times; its layers follow suit.
    bool m_MachinesRepeated = false;
    // Layer 0 moves a root bone: its motion goes through the layer record's
    // path instead of m_Clip (whose keys still hold).
    bool m_RootBone = false;
    SteadyFrameClip m_Clip;
};
} // namespace dozivar
