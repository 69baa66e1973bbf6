#pragma once
// An animator's scratch blocks on the controller side: the state machines'
// outputs and workspaces, the blending slots one layer fills, the layer's
// blended result, the clip start and stop values with the value masks, the
// clips evaluated this frame and the trigger flags. All are sized at bind
// time for the worst case, so that evaluation allocates nothing.
#include "Runtime/Animation/dozivar/animation/AnimationSet.h"
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"
#include "Runtime/Animation/dozivar/animation/BlendingState.h"
#include "Runtime/Animation/dozivar/animation/ClipValueCopies.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/animation/RootMotionBoneRecord.h"
#include "Runtime/Animation/dozivar/animation/SteadyLayerRecord.h"
#include "Runtime/Animation/dozivar/animation/SteadyTransitionRecord.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineRecords.h"

#include <cstdint>

namespace dozivar
{
struct LayerBlendingSlots
{
    ValueArray** m_SlotValues = nullptr;
    RootMotionOutput** m_SlotRootMotions = nullptr; // null without motion
    HumanPose** m_SlotHumanPoses = nullptr;         // null without a humanoid
    float* m_SlotWeights = nullptr;
    std::uint32_t m_SlotCapacity = 0;
};

// One clip sampled this frame, for the animation events.
struct EvaluatedClip
{
    std::int32_t m_ClipIndex = -1;
    std::int32_t m_LayerIndex = -1;
    float m_Weight = 0;
    float m_PreviousTime = 0;
    float m_Time = 0;
    bool m_Reverse = false;
};

struct ControllerWorkspace
{
    StateMachineWorkspace** m_StateMachineWorkspaces = nullptr;
    StateMachineOutput** m_StateMachineOutputs = nullptr;
    std::uint32_t m_StateMachineCount = 0;
    std::uint32_t m_MotionSetTimingWeightCount = 0;
    float* m_MotionSetTimingWeights = nullptr;
    LayerBlendingSlots* m_BlendingSlots = nullptr;
    BlendingState m_LayerBlendingState;
    std::uint32_t m_EvaluatedClipCount = 0;
    std::uint32_t m_EvaluatedClipCapacity = 0;
    EvaluatedClip* m_EvaluatedClips = nullptr;
    ValueArray* m_ClipStartValues = nullptr;
    ValueArray* m_ClipStopValues = nullptr;
    ValueArrayMask* m_ClipMask = nullptr;
    ValueArrayMask* m_LayerMask = nullptr;
    ValueArrayMask* m_UnwrittenMask = nullptr;
    SteadyLayerRecord m_SteadyLayer;
    RootMotionBoneRecord m_RootMotionBone;
    std::uint32_t m_TriggerResetFlagCount = 0;
    std::uint8_t* m_TriggerResetFlags = nullptr; // one per bool value of the parameters
    // Room for the steady frame record's value copies, one per bound value.
    std::uint32_t m_SteadyCopyCapacity = 0;
    ClipValueCopy* m_SteadyCopies = nullptr;
    // Room for the transition record's value copies, as many per clip.
    ClipValueCopy* m_SteadyTransitionCopies = nullptr;
    SteadyTransitionRecord m_SteadyTransition;
    // Transitions the layers started from a held state's records instead of
    // the full evaluation (StartSteadyTransition), for tests and diagnostics.
    std::uint32_t m_HeldTransitionStarts = 0;
    bool m_IKFlag = false;
    bool m_WriteFlag = false;
};

// The slot arrays only (weights zeroed, records null). Null when the
// allocator has no memory.
LayerBlendingSlots* CreateLayerBlendingSlots(std::uint32_t capacity, bool withRootMotion, bool humanoid,
                                             memory::Allocator& alloc);
// Every slot's records, then the arrays and the block.
void DestroyLayerBlendingSlots(LayerBlendingSlots* slots, memory::Allocator& alloc);

// Null when the allocator runs out, after giving back what it took.
ControllerWorkspace* CreateControllerWorkspace(const ControllerConstant& controller, const AvatarConstant& avatar,
                                               const AnimationSet& animationSet,
                                               const ValueArrayConstant* bindingValues, memory::Allocator& alloc);
void DestroyControllerWorkspace(ControllerWorkspace* workspace, memory::Allocator& alloc);
} // namespace dozivar
