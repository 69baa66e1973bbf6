#pragma once
// What a transition frame of a one-machine, one-layer generic controller
// needs when the frame before was a transition frame between the same two
// clips: each clip's sampled records, time range and value copies (into the
// output for the current state's clip, into slot 1 for the next state's),
// gathered once. Such a frame's masks follow from the two clips' bindings
// and the layer's value mask alone, so the workspace's clip, layer and
// unwritten masks are still the last frame's, and the two clips' joint mask
// is kept here for the blend and the interrupted-transition copy. Kept by a
// full transition frame that qualified, or by the frame that starts the
// transition from a held state's frame record (its masks worked out from
// the held clip's), dropped by any other layer evaluation. Its machine part
// lets the machine's next frame of the same transition skip the full
// evaluation too. It relies on the machine's memory and output and the
// interrupted-transition record (whose mask is the joint mask from the
// first frame on) being written by the evaluation alone; code that writes
// them otherwise must clear m_Controller. A state request (play,
// cross-fade) needs no clearing: its flag is read every frame and sends the
// frame through the full evaluation.
#include "Runtime/Animation/dozivar/animation/ClipValueCopies.h"
#include "Runtime/Animation/dozivar/generic/ValueArray.h"
#include "Runtime/Animation/dozivar/generic/ValueArrayBlend.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineEvaluation.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineRecords.h"

#include <cstddef>
#include <cstdint>

namespace dozivar
{
struct AnimationSet;
struct AvatarMemory;
struct ClipMemory;
struct ClipMemorySet;
struct ClipOutput;
struct ControllerConstant;

struct SteadyTransitionClip
{
    std::uint32_t m_Entry = 0;     // clip table entry
    std::int32_t m_ClipIndex = -1; // the binding's, for the evaluated-clip record
    ConstantCopies m_Constants;    // the copies into the clip's destination when it holds them
    float m_StartTime = 0;
    float m_StopTime = 1;
    float m_CycleOffset = 0; // the clip constant's
    bool m_Loop = false;
    bool m_TimedCurves = true; // HasTimedCurves: else the clip and its samples stay untouched
    // The state's clip list entry as the record was kept: reverse flag,
    // weight and time offset (the clip's and the leaf's; the same bits as
    // the clip's alone in m_SameOffsets).
    bool m_Reverse = false;
    bool m_SameOffsets = false;
    float m_Weight = 0;
    float m_TimeOffset = 0;
    // The state time and clip time of the last frame that played it.
    float m_LastStateTime = 0;
    float m_LastClipTime = 0;
};

// What a clip's frames read only when it samples timed curves or runs its
// copy list.
struct SteadyTransitionSources
{
    const Clip* m_Clip = nullptr;
    ClipMemory* m_Memory = nullptr;
    ClipValueCopy* m_Copies = nullptr;
    std::uint32_t m_CopyCount = 0;
};

// Five cache lines: the keys first, then the two clips, the rules and the
// blend, all of which a frame in the middle of the transition reads, and
// last the clips' sources, which it reads only for a clip that samples
// timed curves or runs its copy list.
struct alignas(64) SteadyTransitionRecord
{
    const ControllerConstant* m_Controller = nullptr; // null: no record
    const AvatarMemory* m_Memory = nullptr;
    const AnimationSet* m_Set = nullptr;
    const ClipMemorySet* m_ClipMemories = nullptr;
    const ValueArray* m_Values = nullptr;
    const ValueArray* m_Defaults = nullptr;
    StateMachineMemory* m_MachineMemory = nullptr;
    StateMachineOutput* m_MachineOutput = nullptr;
    SteadyTransitionClip m_Clips[2]; // the current state's, the next state's
    // Whether the unwritten mask leaves some value to the defaults, and some
    // parameter is driven by a curve (both fixed for the two clips).
    bool m_DefaultsMayFill = true;
    bool m_CopiesParameters = false;
    // The machine's frame advances from its memory alone (both states play
    // from their records, made for this clip table, and nothing may
    // interrupt the transition); cleared by any frame of the machines that
    // does not.
    bool m_MachineRepeats = false;
    StateMachine::SteadyTransitionRules m_MachineRules;
    std::uint32_t m_ClipTableCount = 0;
    std::uint32_t m_BlendCount = 0;
    const ClipBinding* m_ClipTable = nullptr;
    // The blend into the output and the interrupted-transition record as
    // straight entries, when it takes them (m_BlendCount 0: through
    // ValueArrayWeightedBlend and ValueArrayMaskedCopy).
    PairBlendEntry* m_Blend = nullptr; // made at bind time, the workspace's m_SteadyCopyCapacity entries
    ClipOutput* m_Samples = nullptr;   // the clip memories' samples, read here instead of through the set
    ValueArrayMask* m_JointMask = nullptr; // made at bind time: the clips' masks or'ed
    float* m_SlotWeights = nullptr;        // the workspace's blending slots' weights
    SteadyTransitionSources m_Sources[2];  // m_Clips'
};

static_assert(offsetof(SteadyTransitionRecord, m_Clips) == 64 && offsetof(SteadyTransitionRecord, m_Sources) == 256 &&
              sizeof(SteadyTransitionRecord) == 320);
} // namespace dozivar
