#pragma once
// The union of the generic bindings of a controller's clips: one animated
// value per distinct binding, laid out by kind (floats, object references,
// positions, rotations, scales), with each clip's map from values to its
// curves, the layers' value masks, the parameters that curves drive and the
// gravity-weight value. Transform channels that every clip holds constant at
// the same values come last, with those values, so that an animator can
// leave out the ones that equal its pose.
#include "Runtime/Animation/dozivar/animation/AnimationSet.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Mono/MonoBehaviourPropertyBinding.h"

#include <cstdint>
#include <span>

class AnimationClip;

enum TransformChannel : std::int32_t
{
    kTransformPosition = 1,
    kTransformRotation = 2,
    kTransformScale = 3,
};

struct TransformBinding
{
    std::uint32_t path;
    std::int32_t channel;
};

struct ControllerBindingSet
{
    std::uint32_t m_FloatBindingCount = 0;
    GenericBinding* m_FloatBindings = nullptr;
    std::uint32_t m_ObjectReferenceBindingCount = 0;
    GenericBinding* m_ObjectReferenceBindings = nullptr;
    // The first this many transform bindings are animated in some clip.
    std::uint32_t m_AnimatedTransformBindingCount = 0;
    std::uint32_t m_TransformBindingCount = 0;
    TransformBinding* m_TransformBindings = nullptr;
    // Values of the constant transform bindings in their order: 3 floats a
    // position or scale, 4 a rotation.
    std::uint32_t m_DefaultValueCount = 0;
    float* m_DefaultValues = nullptr;
    dozivar::AnimationSet* m_AnimationSet = nullptr;
};

// Null without controller constant or when the allocator has no memory.
ControllerBindingSet* CreateControllerBindingSet(const dozivar::ControllerConstant* controller,
                                                 std::span<const PPtr<AnimationClip>> clips,
                                                 dozivar::memory::Allocator& alloc);
void DestroyControllerBindingSet(ControllerBindingSet* bindings, dozivar::memory::Allocator& alloc);

// The custom type of a binding to one of the animator's muscle-clip slots.
constexpr std::uint8_t kAnimatorMuscleCustomType = 8;
// A muscle of the animator: no value of its own in the value arrays.
bool BindsAnimatorMuscle(const GenericBinding& binding);
// Curves one transform channel takes: 4 a rotation, 3 a position or scale.
std::uint32_t GetTransformBindingValueCount(std::int32_t channel);
