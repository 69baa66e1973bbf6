#pragma once
// One animator's generic bindings: the bound record of every transform,
// float and object-reference value of its controller's binding set, the
// evaluation record holding the value layout and the defaults read from
// the targets, and the writes of evaluated values back into the scene.
// Records of a destroyed target are cleared through its destroy event and
// stay unbound until the bindings are rebuilt.
#include "Runtime/Animation/AnimationBindingCache.h"
#include "Runtime/Animation/ControllerBindingSet.h"
#include "Runtime/Animation/dozivar/animation/AnimatorEvaluationBindings.h"
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"
#include "Runtime/Animation/dozivar/animation/ControllerConstant.h"
#include "Runtime/Animation/dozivar/generic/ValueArray.h"

#include <cstdint>
#include <vector>

class Transform;
struct AnimatorTransformTable;
struct HierarchyPathEntry;

struct AnimatorBoundProperties
{
    // Transform records: kind the channel, target the transform or null.
    std::uint32_t m_TransformBindingCount = 0;
    BoundGenericProperty* m_TransformBindings = nullptr;
    std::uint32_t m_FloatBindingCount = 0;
    BoundGenericProperty* m_FloatBindings = nullptr;
    std::uint32_t m_ObjectReferenceBindingCount = 0;
    BoundGenericProperty* m_ObjectReferenceBindings = nullptr;
    std::uint32_t m_TransformChangeBits = 0;
    bool m_HasRectTransform = false;
    AnimatorEvaluationBindings* m_EvaluationBindings = nullptr;
    bool m_ConstantTailSkipped = false;
    // Per channel, the binding that targets the animator's own transform.
    std::int32_t m_RootPositionIndex = -1;
    std::int32_t m_RootRotationIndex = -1;
    std::int32_t m_RootScaleIndex = -1;
};

// With hierarchy: transforms found by path hash below the animator. With
// allowConstantOptimization the trailing constant transform bindings that
// equal the current pose are left out. Null when the allocator has no memory.
AnimatorBoundProperties* BindAnimatorProperties(const ControllerBindingSet& set, Transform& animatorTransform,
                                                const dozivar::AvatarConstant* avatar,
                                                const dozivar::ControllerConstant* controller,
                                                bool allowConstantOptimization, dozivar::memory::Allocator& alloc);
// Without hierarchy: no transform records; floats and object references
// bind on the transform that stands for their path's skeleton node.
AnimatorBoundProperties* BindAnimatorPropertiesWithoutHierarchy(const ControllerBindingSet& set,
                                                                Transform& animatorTransform,
                                                                const dozivar::AvatarConstant* avatar,
                                                                const dozivar::ControllerConstant* controller,
                                                                bool allowConstantOptimization,
                                                                dozivar::memory::Allocator& alloc);
// Unregisters the destroy callbacks and frees the bindings with their evaluation record.
void DestroyAnimatorBoundProperties(AnimatorBoundProperties* bindings, dozivar::memory::Allocator& alloc);
void UnregisterBoundPropertyCallbacks(AnimatorBoundProperties& bindings);

// How many transform bindings must be kept: those after the result all
// equal their defaults. matched holds, per transform binding, the index of
// its hierarchy entry or -1.
std::uint32_t CountTransformBindingsDifferingFromDefault(const ControllerBindingSet& set,
                                                         const std::vector<HierarchyPathEntry>& hierarchy,
                                                         const std::vector<std::int32_t>& matched,
                                                         const dozivar::AvatarConstant* avatar, int mode);
bool HasRootTransformBindings(const AnimatorBoundProperties& bindings);

// Writes the positions, rotations and scales to every bound transform but
// skip (which may be null).
void ApplyTransformBindingValues(const AnimatorBoundProperties& bindings, const dozivar::ValueArray& values,
                                 Transform* skip);
// The same for the animator's own transform, then sends its changes.
void ApplyRootTransformValues(const AnimatorBoundProperties& bindings, const dozivar::ValueArray& values,
                              Transform& animatorTransform);
void ApplyFloatBindingValues(const AnimatorBoundProperties& bindings, const dozivar::ValueArray& values);
void ApplyObjectReferenceBindingValues(const AnimatorBoundProperties& bindings, const dozivar::ValueArray& values);
// Sends the pending transform changes below the animator when either table wrote transforms.
void SendBoundTransformChanges(Transform& animatorTransform, const AnimatorBoundProperties* bindings,
                               const AnimatorTransformTable* table);
