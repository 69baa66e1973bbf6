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
#include "Runtime/Animation/dozivar/animation/ClipValueCopies.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/animation/RootMotionBoneRecord.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineRecords.h"

#include <cstddef>
#include <cstdint>
#include <limits>

namespace dozivar
{
struct AvatarMemory;
struct Clip;
struct ClipMemory;
struct ClipMemorySet;
struct ClipMuscleConstant;
struct ClipOutput;
struct EvaluatedClip;
struct RootMotionOutput;
struct ValueArray;

// Layer 0's clip when it moves a root bone (m_RootBone): what its play
// reads besides the clip's records, one cache line of its own.
struct alignas(64) SteadyFrameRootBone
{
    const ClipMuscleConstant* m_Clip = nullptr; // the clip's constant (its binding is read only without copies)
    // A clip with motion curves writes its motion into the layer's motion
    // record directly.
    RootMotionOutput* m_LayerMotion = nullptr;
    // A shared record with the layer motion's previous body and target
    // (which no repeated frame writes), copied from instead of the layer's;
    // null: copied from the layer's.
    const RootMotionOutput* m_LayerBody = nullptr;
    // The bone sits right under its chain's root: its removal record, as
    // the frame that kept the record read it (m_Bone.m_Source null: none).
    RootMotionBoneRecord m_Bone;
    bool m_MotionCurves : 1 = false;
    // The record's value copies hold every value, the defaults' included,
    // and stand for the clip's value copy (whose clip mask the same clip
    // writes the same).
    bool m_ValueCopies : 1 = false;
    // The clip's loop blends the height: the motion's gravity weight is 1
    // (else 0) where the clip writes no gravity curve; where it does, the
    // weight is the animated float m_GravityValue (the same clip writes the
    // same mask).
    bool m_LoopBlendsHeight : 1 = false;
    // An earlier repeated frame of this record has played: since then the
    // output's motion record holds the layer's start and stop and the
    // shared previous body and target (the output is the evaluation's to
    // write), and a constant gravity weight is in both records, so later
    // ones write the delta and the motion (and an animated weight) alone;
    // and the layer's motion record holds the last frame's current motion.
    bool m_Repeated : 1 = false;
    // The animated float's index fits 16 bits: a set with more floats keeps
    // no root-bone record (KeepSteadyFrame).
    std::int16_t m_GravityValue = -1;
    // The normalized time and whole cycles of the last frame's current time
    // (its clip time is the record's m_LastClipTime): the wrap test of the
    // next frame's motion reads them.
    float m_LastNorm = 0;
    float m_LastCycles = 0;
};

// The gravity weight is constant and both motion records hold it.
inline bool KeepsGravityWeight(const SteadyFrameRootBone& part) { return part.m_Repeated && part.m_GravityValue < 0; }

// Four cache lines: the keys and the machine's records first, layer 0's
// clip second, a root bone's part third, the state record and the clip's
// records last. The clip's fields are gathered from the clip constant, the
// binding, the clip memory set and the output when the record is kept, so
// that a repeated frame of a clip whose copies fit m_Constants touches the first two lines and the records it writes only.
struct alignas(64) SteadyFrameRecord
{
    const ControllerConstant* m_Controller = nullptr; // null: no record
    const AvatarMemory* m_Memory = nullptr;
    const ClipMemorySet* m_ClipMemories = nullptr; // the set the clip's records come from
    const ValueArray* m_Values = nullptr;          // the output's animated values the copies write
    StateMachineMemory* m_MachineMemory = nullptr;
    StateMachineOutput* m_MachineOutput = nullptr;
    // The state record's state and clip table, copied when the record is
    // kept (the state record stands unchanged while this one does), so that
    // the state's test reads no state record.
    const ClipBinding* m_ClipTable = nullptr;
    std::uint32_t m_ClipTableCount = 0;
    std::uint32_t m_StateIndex = 0;

    EvaluatedClip* m_Record = nullptr; // the clip's evaluated-clip record, the frame's only one
    ConstantCopies m_Constants;        // the clip's copies into m_Values when it holds them
    // The clip constant's time range and the cycle offset of its time (the
    // clip's and the leaf's).
    float m_StartTime = 0;
    float m_StopTime = 1;
    float m_TimeOffset = 0;
    // The state time and clip time of the last frame. A frame whose state's
    // previous time has the same bits takes the clip time as its previous
    // one: a root-bone sample's whatever the offsets, the evaluated-clip
    // record's when both offsets are the same.
    float m_LastStateTime = 0;
    float m_LastClipTime = 0;
    // The machine's repeated frames forward to a state time below this
    // skip the exit-time screen (SteadyQuietBefore).
    float m_QuietBefore = -std::numeric_limits<float>::infinity();
    // This frame's machines only advanced the times; its layers follow suit.
    bool m_MachinesRepeated : 1 = false;
    // Layer 0 moves a root bone: its motion goes through the layer record's
    // path instead of the clip fields (the keys still hold).
    bool m_RootBone : 1 = false;
    bool m_SameOffsets : 1 = false;
    bool m_Loop : 1 = false;
    bool m_Reverse : 1 = false;
    bool m_CopiesParameters : 1 = false; // some parameter is driven by a curve
    bool m_DefaultsMayFill : 1 = true;   // the layer record's masks leave some value unwritten
    // Kept by the frame that completed a transition into the state from the
    // transition record: the next frame also writes what the state's first
    // frame does besides the times (the machine's clip lists, the layer's
    // masks and record, the slot weight and evaluated-clip entry), from
    // the transition record's next clip.
    bool m_FirstFrame : 1 = false;
    // Set by a frame's machines that took the full evaluation from the
    // record's held state (its keys held, not its first frame), the record
    // dropped: the layers' masks are still the held clip's, so a transition
    // the machines started may start from them. Read and cleared by the
    // same frame's layers.
    bool m_LeavesHeldState : 1 = false;
    // The clip has curves to sample (HasTimedCurves); without, its copies
    // read its constants alone and the frame leaves the clip and its
    // samples untouched.
    bool m_TimedCurves : 1 = true;
    SteadyFrameRootBone m_Bone;

    // Read by the frames that screen the exit times or start the state, by
    // those that sample the clip's curves or run its copy list, and by those
    // whose previous time is not the last frame's.
    const SteadyStateRecord* m_State = nullptr;
    const Clip* m_Clip = nullptr;
    ClipMemory* m_ClipMemory = nullptr;
    ClipOutput* m_ClipOutput = nullptr;
    const ClipValueCopy* m_Copies = nullptr;
    // The cycle offset of the evaluated-clip record's previous time (the
    // clip's).
    float m_PreviousTimeOffset = 0;
    std::uint16_t m_CopyCount = 0;
};

static_assert(sizeof(SteadyFrameRootBone) == 64);
static_assert(sizeof(SteadyFrameRecord) == 256 && offsetof(SteadyFrameRecord, m_Record) == 64 &&
              offsetof(SteadyFrameRecord, m_QuietBefore) < 128 && offsetof(SteadyFrameRecord, m_Bone) == 128 &&
              offsetof(SteadyFrameRecord, m_State) == 192);
} // namespace dozivar
