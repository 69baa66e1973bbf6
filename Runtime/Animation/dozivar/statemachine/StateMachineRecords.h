#pragma once
// The run-time records a state machine evaluation works on besides its
// memory: the layer's state request, the per-evaluation input, the blend
// tree records of every motion set, and the clip lists of the current and
// the next state. The create functions answer null when the allocator has
// no memory; destroying null does nothing.
#include "Runtime/Animation/dozivar/blendtree/BlendTreeEvaluation.h"
#include "Runtime/Animation/dozivar/generic/ValueArray.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineConstant.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineMemory.h"
#include "Runtime/Animation/dozivar/statemachine/SteadyStateRecord.h"

#include <cstdint>

namespace dozivar
{
// A request to play a state; m_StateID 0 names none and then carries the
// start time of the state evaluated next.
struct GotoStateInfo
{
    std::uint32_t m_StateID = 0; // the state's name ID or path ID
    float m_StartNormalizedTime = 0;
    float m_CrossFadeDuration = 0; // fraction of the current state's duration
    float m_CrossFadeTime = 0;
    float m_StartTimeOffset = 0; // seconds already elapsed in the destination
};

struct StateMachineInput
{
    float m_DeltaTime = 0;
    ValueArray* m_Parameters = nullptr;
    const float* m_MotionSetTimingWeightArray = nullptr;
    GotoStateInfo* m_GotoStateInfo = nullptr;
};

struct MotionSetBlendTrees
{
    BlendTreeInput** m_BlendTreeInputArray = nullptr;
    BlendTreeOutput** m_BlendTreeOutputArray = nullptr;
    BlendTreeWorkspace** m_BlendTreeWorkspaceArray = nullptr;
    std::uint32_t m_Count = 0;
};

struct StateMachineWorkspace
{
    SteadyStateRecord m_SteadyState; // read by every frame, so first
    MotionSetBlendTrees m_MotionSetBlendTrees;
    SteadyStateRecord m_NextSteadyState; // the next state's, for transition frames
    // Each state's record as last built, so that a state entered again
    // copies it instead of reading the constants (m_StateRecordCount: the
    // machine's state count, or 0 when none could be made).
    SteadyStateRecord* m_StateRecords = nullptr;
    std::uint32_t m_StateRecordCount = 0;
    const ValueArrayConstant* m_ValueArrayConstant = nullptr;
    std::uint8_t* m_TriggerResetFlags = nullptr; // one byte per bool value
};

struct MotionSetClips
{
    std::uint32_t m_ClipCount = 0;
    std::uint32_t* m_ClipIndexArray = nullptr;
    float* m_ClipWeightArray = nullptr;
    bool* m_ClipReverseArray = nullptr;
    bool* m_ClipMirrorArray = nullptr;
    float* m_ClipCycleOffsetArray = nullptr;
};

struct StateOutput
{
    MotionSetClips* m_MotionSetClipsArray = nullptr;
    float m_StateTime = 0;
    float m_StatePreviousTime = 0;
    bool m_StateIKOnFeet = false;
};

struct StateMachineOutput
{
    float m_TransitionBlendFactor = 0;
    StateOutput m_CurrentStateOutput;
    StateOutput m_NextStateOutput;
    std::uint32_t m_MotionSetCount = 0;
};

namespace StateMachine
{
StateMachineMemory* CreateStateMachineMemory(const StateMachineConstant& constant, memory::Allocator& alloc);
void DestroyStateMachineMemory(StateMachineMemory* memory, memory::Allocator& alloc);

// One blend-tree input, output of maxClipCount leaves and workspace sized
// for the machine's largest tree, per motion set.
StateMachineWorkspace* CreateStateMachineWorkspace(const StateMachineConstant& constant, std::uint32_t maxClipCount,
                                                   memory::Allocator& alloc);
void DestroyStateMachineWorkspace(StateMachineWorkspace* workspace, memory::Allocator& alloc);

// Clip lists of maxClipCount entries per motion set for both states.
StateMachineOutput* CreateStateMachineOutput(const StateMachineConstant& constant, std::uint32_t maxClipCount,
                                             memory::Allocator& alloc);
void DestroyStateMachineOutput(StateMachineOutput* output, memory::Allocator& alloc);

// A state stored with "m_ID" loads it into "m_PathID".
void RegisterStateConstantRenames();
} // namespace StateMachine
} // namespace dozivar
