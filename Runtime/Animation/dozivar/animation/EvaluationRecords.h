#pragma once
// An animator's per-evaluation blocks on the avatar side: what the animator
// hands the evaluation, what comes out of it, and the scratch poses it
// works in. Each is made at bind time at its worst-case size; the create
// functions answer null when the allocator runs out, after giving back what
// they took; destroying null does nothing.
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"
#include "Runtime/Animation/dozivar/animation/RootMotionOutput.h"
#include "Runtime/Animation/dozivar/animation/SteadyFrameRecord.h"
#include "Runtime/Animation/dozivar/generic/ValueArray.h"
#include "Runtime/Animation/dozivar/human/HumanPose.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Animation/dozivar/statemachine/StateMachineRecords.h"

#include <cstddef>
#include <cstdint>
#include <new>

namespace dozivar
{
struct ControllerWorkspace;

struct EvaluationInput
{
    GotoStateInfo* m_GotoStateInfos = nullptr; // one per layer, made by the animator
    float m_DeltaTime = 0;
    std::int32_t m_TargetIndex = -1;
    float m_TargetTime = 1.0f;
    float m_PivotCorrectionWeight = 1.0f;
};

struct EvaluationOutput
{
    ValueArray* m_AnimatedValues = nullptr; // made by the controller set-up
    SkeletonPose* m_SkeletonPose = nullptr;
    RootMotionOutput* m_RootMotion = nullptr;
    HumanPose* m_RootHumanPose = nullptr;
    HumanPose* m_HumanPose = nullptr;
};

// The steady frame record comes first, on cache lines of its own.
struct alignas(64) EvaluationWorkspace
{
    SteadyFrameRecord m_SteadyFrame;
    ControllerWorkspace* m_ControllerWorkspace = nullptr; // made by the controller set-up
    float m_LeftFootSpeed = 0;
    float m_RightFootSpeed = 0;
    bool m_FootIKRequested = false;
    SkeletonPose* m_HumanLocalPose = nullptr;
    SkeletonPose* m_HumanGlobalPose = nullptr;
    SkeletonPose* m_HumanWorkPose = nullptr;
    SkeletonPose* m_RootMotionLocalPose = nullptr;
    SkeletonPose* m_RootMotionGlobalPose = nullptr;
    HumanPose* m_ReferenceHumanPose = nullptr;
    xform m_NextAvatarX;
};

static_assert(offsetof(EvaluationWorkspace, m_SteadyFrame) == 0);

EvaluationInput* CreateEvaluationInput(const AvatarConstant& avatar, memory::Allocator& alloc);
void DestroyEvaluationInput(EvaluationInput* input, memory::Allocator& alloc);

// The skeleton pose exists without a transform hierarchy or for a human,
// when the avatar skeleton has nodes; the root motion for a human or a
// root-motion bone; the human poses with a human.
EvaluationOutput* CreateEvaluationOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                         memory::Allocator& alloc);
void DestroyEvaluationOutput(EvaluationOutput* output, memory::Allocator& alloc);

// Human skeleton poses for a humanoid with an avatar skeleton; root-motion
// chain poses for a root-motion bone of a non-humanoid.
EvaluationWorkspace* CreateEvaluationWorkspace(const AvatarConstant& avatar, memory::Allocator& alloc);
void DestroyEvaluationWorkspace(EvaluationWorkspace* workspace, memory::Allocator& alloc);

// A record of type T, default-constructed at the given alignment; null when
// the allocator has no memory.
template<class T> T* NewEvaluationRecord(memory::Allocator& alloc, std::size_t alignment = alignof(T))
{
    void* block = alloc.Allocate(sizeof(T), alignment < 4 ? 4 : alignment);
    return block == nullptr ? nullptr : new (block) T();
}
inline void FreeEvaluationRecord(void* block, memory::Allocator& alloc)
{
    if (block != nullptr)
        alloc.Deallocate(block);
}
} // namespace dozivar
