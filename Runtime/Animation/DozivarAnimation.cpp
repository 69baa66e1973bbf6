/*
 * Turns skeleton poses into one matrix per requested bone, either at once in CalculateSkinMatrices
 * or in a job that goes on to multiply by the base matrix and bind poses. Both end in
 * FillSkinNodeMatrices, which only asserts its indices, so they have to fit the pose before they
 * get there. PathHashesToIndices finds node indices from path hashes. The one instance is created,
 * registered and deleted by the two functions at the end.
 */
#include "Runtime/Animation/DozivarAnimation.h"

#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/dozivar/animation/Skeleton.h"
#include "Runtime/Base/Assert.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/GfxDevice/Kernels/MatrixKernels.h"
#include "Runtime/Interfaces/ModuleInterfaces.h"

namespace
{
// The node's translation, normalized rotation and scale as one matrix.
Matrix4x4f SkinNodeMatrix(const dozivar::xform& x)
{
    const dozivar::float4 q = dozivar::QuaternionNormalizeOrIdentity(x.q);
    Matrix4x4f matrix;
    matrix.SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x, q.y, q.z, q.w), Vector3f(x.s.x, x.s.y, x.s.z));
    return matrix;
}

// Entry i of output takes node boneIndices[i], so nodes may repeat and come in any order: indices
// {2, 0, 2} put node 2's matrix in entries 0 and 2. Output needs room for count matrices.
void FillSkinNodeMatrices(const dozivar::SkeletonPose& pose, const std::uint16_t* boneIndices, Matrix4x4f* output,
                          std::int32_t count)
{
    for (std::int32_t i = 0; i < count; ++i)
    {
        RUVOV_ASSERT(boneIndices[i] < pose.m_Count);
        output[i] = SkinNodeMatrix(pose.m_X[boneIndices[i]]);
    }
}

// The animator's own constant, bound now if it was not yet, else the one of
// its avatar asset.
const dozivar::AvatarConstant* SkinAvatarConstant(Animator& animator)
{
    if (const dozivar::AvatarConstant* bound = animator.GetBoundAvatarConstant())
        return bound;
    const Avatar* avatar = animator.GetAvatar();
    return avatar != nullptr ? avatar->GetAsset() : nullptr;
}

// The interface passes a plain Component; the static_cast is valid only when it really is an
// Animator.
Animator& AnimatorOf(Ruvov::Component& component)
{
    RUVOV_ASSERT(component.Is<Animator>());
    return static_cast<Animator&>(component);
}

// Owned from InitializeDozivarAnimation to CleanupDozivarAnimation; SetIAnimation is given the
// same pointer.
DozivarAnimation* gDozivarAnimation = nullptr;
} // namespace

// A null result is what sends CalculateSkinMatrices to the avatar's default pose.
const dozivar::SkeletonPose* DozivarAnimation::GetGlobalSkeletonPose(Ruvov::Component& component)
{
    return AnimatorOf(component).GetSkeletonPoseOutput();
}

// False means no matrices: no avatar skeleton, an index outside it, no default pose to fall back
// on, or no memory for the temporary poses. Output is written only on the paths that return true,
// since all indices are checked before the first matrix is filled in.
bool DozivarAnimation::CalculateSkinMatrices(Ruvov::Component& component, const std::uint16_t* boneIndices,
                                             Matrix4x4f* output, std::int32_t count)
{
    Animator& animator = AnimatorOf(component);
    const dozivar::AvatarConstant* constant = SkinAvatarConstant(animator);
    if (constant == nullptr || constant->m_AvatarSkeleton.IsNull())
        return false;
    const dozivar::Skeleton& skeleton = *constant->m_AvatarSkeleton;
    // Indices looked up for another avatar may not fit this one's skeleton.
    for (std::int32_t i = 0; i < count; ++i)
        if (boneIndices[i] >= skeleton.m_Count)
            return false;
    if (const dozivar::SkeletonPose* pose = GetGlobalSkeletonPose(animator))
    {
        FillSkinNodeMatrices(*pose, boneIndices, output, count);
        return true;
    }
    // No evaluated pose yet: the avatar's default pose stands at the animator.
    if (constant->m_DefaultPose.IsNull())
        return false;
    dozivar::memory::DozivarAllocator temporary(kMemTempAlloc);
    // Two poses are needed: the default pose is copied into local so that its root can be changed
    // without touching the avatar's constant, and global receives the result.
    dozivar::SkeletonPose* local = dozivar::Skeleton::CreateSkeletonPose(skeleton, temporary);
    dozivar::SkeletonPose* global = dozivar::Skeleton::CreateSkeletonPose(skeleton, temporary);
    const bool made = local != nullptr && global != nullptr;
    if (made)
    {
        dozivar::Skeleton::SkeletonPoseCopy(*constant->m_DefaultPose, *local);
        Ruvov::GameObject* gameObject = animator.GetGameObjectPtr();
        Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
        if (transform != nullptr && local->m_Count > 0)
        {
            const Vector3f position = transform->GetPosition();
            const Quaternionf rotation = transform->GetRotation();
            const Vector3f scale = transform->GetWorldScaleLossy();
            // Node 0 gets the animator's world placement in place of its own, and
            // ComputeGlobalPose then carries it down to the other nodes, so this has to come
            // first. With the animator at (5, 0, 0), unrotated and at scale 1, a child one unit
            // along x from the root ends at (6, 0, 0). Without a transform the default root stays.
            local->m_X[0].t = dozivar::float4(position.x, position.y, position.z, 0.0f);
            local->m_X[0].q = dozivar::float4(rotation.x, rotation.y, rotation.z, rotation.w);
            local->m_X[0].s = dozivar::float4(scale.x, scale.y, scale.z, 1.0f);
        }
        dozivar::Skeleton::ComputeGlobalPose(skeleton, *local, *global);
        FillSkinNodeMatrices(*global, boneIndices, output, count);
    }
    // Reached whether or not both poses were made, and given the allocator they came from.
    dozivar::Skeleton::DestroySkeletonPose(global, temporary);
    dozivar::Skeleton::DestroySkeletonPose(local, temporary);
    return made;
}

IAnimation::SkinMatricesJobFunction DozivarAnimation::GetSkinMatricesJobFunction()
{
    return &DozivarAnimation::CalculateSkinMatricesJob;
}

// Everything comes from the job data, so no DozivarAnimation instance is needed. The node matrices
// are written to output first, and the multiply then reads and overwrites that same array, so the
// two calls can't be swapped. The boneIndices, output and bindPoses arrays each need boneCount
// entries.
void* DozivarAnimation::CalculateSkinMatricesJob(void* jobData)
{
    const auto& job = *static_cast<const SkinMatricesJobData*>(jobData);
    FillSkinNodeMatrices(*job.skeletonPose, job.boneIndices, job.output, job.boneCount);
    MultiplyMatrixArrayWithBase4x4_NEON(job.base.GetPtr(), job.output->GetPtr(), job.bindPoses->GetPtr(),
                                        job.output->GetPtr(), std::size_t(job.boneCount));
    return nullptr;
}

// Stops at the first hash without a node: output then holds the indices found so far and that -1,
// and the entries after it are left untouched. Only this mismatch is logged; the earlier false
// returns are silent.
bool DozivarAnimation::PathHashesToIndices(Ruvov::Component& component, const std::uint32_t* pathHashes,
                                           std::int32_t count, std::int16_t* output)
{
    Animator& animator = AnimatorOf(component);
    if (animator.m_HasTransformHierarchy)
        return false;
    // Only the animator's own constant counts here, without the fallback to the avatar asset that
    // CalculateSkinMatrices has.
    const dozivar::AvatarConstant* constant = animator.GetBoundAvatarConstant();
    if (constant == nullptr || constant->m_AvatarSkeleton.IsNull())
        return false;
    const dozivar::Skeleton& skeleton = *constant->m_AvatarSkeleton;
    if (skeleton.m_Count == 0)
        return true;
    for (std::int32_t i = 0; i < count; ++i)
    {
        output[i] = std::int16_t(dozivar::Skeleton::FindNodeIndex(skeleton, pathHashes[i]));
        if (output[i] != -1)
            continue;
        const Avatar* avatar = animator.GetAvatar();
        ErrorString(Format("The input bones do not match the skeleton of the Avatar(%s).\nPlease check if the Avatar "
                           "is generated in optimized mode, or if the Avatar is valid for the attached "
                           "SkinnedMeshRenderer.",
                           avatar != nullptr ? avatar->GetName() : ""),
                    avatar != nullptr ? avatar->GetInstanceID() : 0);
        return false;
    }
    return true;
}

void InitializeDozivarAnimation()
{
    RUVOV_ASSERT(gDozivarAnimation == nullptr);
    gDozivarAnimation = new DozivarAnimation();
    SetIAnimation(gDozivarAnimation);
}

// Unregisters before deleting, so the interface pointer doesn't outlive the object. Clearing the
// global lets InitializeDozivarAnimation run again.
void CleanupDozivarAnimation()
{
    SetIAnimation(nullptr);
    delete gDozivarAnimation;
    gDozivarAnimation = nullptr;
}
