#pragma once
// The transforms an animator drives by its avatar's skeleton: one per
// skeleton node when the hierarchy is kept, or the posed direct children
// when it was optimized away. Slots whose transform is destroyed are
// cleared through the transform's destroy event.
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"
#include "Runtime/Animation/dozivar/animation/Skeleton.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Core/Math/Quaternion.h"

#include <cmath>

#include <cstdint>

class Transform;

struct PosedChildTransform
{
    Transform* transform;
    std::int32_t skeletonIndex; // the child's own node
    std::int32_t poseIndex;     // the pose node it follows
};

struct AnimatorTransformTable
{
    std::uint32_t m_SkeletonTransformCount = 0;
    Transform** m_SkeletonTransforms = nullptr; // null where no transform is driven
    std::uint32_t m_ChangeBits = 0;             // 3 once a skeleton transform was found
    std::uint32_t m_PosedChildCount = 0;
    PosedChildTransform* m_PosedChildren = nullptr;
};

// With hierarchy: the transforms of the human skeleton's nodes and their
// ancestors. Null when the allocator has no memory.
AnimatorTransformTable* CreateSkeletonTransformTable(Transform& animatorTransform, const dozivar::AvatarConstant* avatar,
                                                     dozivar::memory::Allocator& alloc);
// Without hierarchy: the direct children that stand for a skeleton node.
AnimatorTransformTable* CreatePosedChildTable(Transform& animatorTransform, const dozivar::AvatarConstant* avatar,
                                              dozivar::memory::Allocator& alloc);
// Unregisters the destroy callbacks and frees the table.
void DestroyAnimatorTransformTable(AnimatorTransformTable* table, dozivar::memory::Allocator& alloc);
void UnregisterTransformTableCallbacks(AnimatorTransformTable& table);

// An animated rotation scaled to unit length (identity for a zero one).
inline Quaternionf NormalizedAnimatedRotation(const dozivar::float4& q)
{
    const float lengthSquared = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
    if (!(lengthSquared > 0.0f))
        return Quaternionf();
    const float scale = 1.0f / std::sqrt(lengthSquared);
    return Quaternionf(q.x * scale, q.y * scale, q.z * scale, q.w * scale);
}

// Local translations and normalized rotations of nodes 1 and up.
void ApplySkeletonPoseToTransforms(const AnimatorTransformTable& table, const dozivar::SkeletonPose& localPose);
// World positions and normalized rotations of the posed children.
void ApplyGlobalPoseToPosedChildren(const AnimatorTransformTable& table, const dozivar::SkeletonPose& globalPose);
