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
#include "Runtime/Animation/dozivar/animation/RootMotionBoneRecord.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineRecords.h"

#include <cstdint>

namespace dozivar
{
struct AvatarMemory;
struct ClipBinding;
struct ClipMemory;
struct ClipMemorySet;
struct ClipOutput;
struct RootMotionOutput;

// Layer 0's clip: its clip list entry and the records it is sampled with.
struct SteadyFrameClip
{
    const ClipMemorySet* m_ClipMemories = nullptr; // the set the pointers below come from
    const ClipBinding* m_Binding = nullptr;
    ClipMemory* m_Memory = nullptr;
    ClipOutput* m_Output = nullptr;
    std::int32_t m_RemapStride = 0;
    float m_Weight = 0;
    float m_CycleOffset = 0;
    bool m_Reverse = false;
    bool m_CopiesParameters = false; // some parameter is driven by a curve
    bool m_DefaultsMayFill = true;    // the layer record's masks leave some value unwritten
    // A root bone's clip writes its motion from its motion curves, into
    // the layer's motion record (m_LayerMotion) directly.
    bool m_MotionCurves = false;
    RootMotionOutput* m_LayerMotion = nullptr;
    // The bone sits right under its chain's root: its removal record, as
    // the frame that kept the record read it (m_Bone.m_Source null: none).
    RootMotionBoneRecord m_Bone;
    // A shared record with the layer motion's previous body and target
    // (which no repeated frame writes), copied from instead of the layer's;
    // null: copied from the layer's.
    const RootMotionOutput* m_LayerBody = nullptr;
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
    // path instead of m_Clip.
    bool m_RootBone = false;
    SteadyFrameClip m_Clip;
};
} // namespace dozivar
