#pragma once
// The avatar's constant: its skeleton with the bind and default poses, the
// human description and the maps between the human's and the avatar's
// skeleton nodes, and the root-motion bone with its own skeleton.
#include "Runtime/Animation/dozivar/animation/Skeleton.h"
#include "Runtime/Animation/dozivar/human/Human.h"
#include "Runtime/Animation/dozivar/memory/Allocator.h"
#include "Runtime/Animation/dozivar/memory/BlobTransfer.h"
#include "Runtime/Animation/dozivar/memory/OffsetPtr.h"

#include <cstddef>
#include <cstdint>

namespace dozivar
{
struct alignas(16) AvatarConstant
{
    OffsetPtr<Skeleton> m_AvatarSkeleton;
    OffsetPtr<SkeletonPose> m_AvatarSkeletonPose;
    OffsetPtr<SkeletonPose> m_DefaultPose;
    std::uint32_t m_SkeletonNameIDCount = 0;
    OffsetPtr<std::uint32_t> m_SkeletonNameIDArray;
    OffsetPtr<Human> m_Human;
    std::uint32_t m_HumanSkeletonIndexCount = 0;
    // Per human skeleton node, the avatar skeleton node with its ID, -1 none.
    OffsetPtr<std::int32_t> m_HumanSkeletonIndexArray;
    std::uint32_t m_HumanSkeletonReverseIndexCount = 0;
    OffsetPtr<std::int32_t> m_HumanSkeletonReverseIndexArray;
    std::int32_t m_RootMotionBoneIndex = -1;
    xform m_RootMotionBoneX;
    OffsetPtr<Skeleton> m_RootMotionSkeleton;
    OffsetPtr<SkeletonPose> m_RootMotionSkeletonPose;
    std::uint32_t m_RootMotionSkeletonIndexCount = 0;
    OffsetPtr<std::int32_t> m_RootMotionSkeletonIndexArray;

    template<class TransferFunction> void Transfer(TransferFunction& transfer)
    {
        SetBlobVersion(transfer, 3);
        TransferOffsetPtr(transfer, m_AvatarSkeleton, "m_AvatarSkeleton");
        TransferOffsetPtr(transfer, m_AvatarSkeletonPose, "m_AvatarSkeletonPose");
        TransferOffsetPtr(transfer, m_DefaultPose, "m_DefaultPose");
        TransferBlobArray(transfer, m_SkeletonNameIDCount, m_SkeletonNameIDArray, "m_SkeletonNameIDArray");
        TransferOffsetPtr(transfer, m_Human, "m_Human");
        TransferBlobArray(transfer, m_HumanSkeletonIndexCount, m_HumanSkeletonIndexArray, "m_HumanSkeletonIndexArray");
        TransferBlobArray(transfer, m_HumanSkeletonReverseIndexCount, m_HumanSkeletonReverseIndexArray,
                          "m_HumanSkeletonReverseIndexArray");
        transfer.Transfer(m_RootMotionBoneIndex, "m_RootMotionBoneIndex");
        transfer.Transfer(m_RootMotionBoneX, "m_RootMotionBoneX");
        TransferOffsetPtr(transfer, m_RootMotionSkeleton, "m_RootMotionSkeleton");
        TransferOffsetPtr(transfer, m_RootMotionSkeletonPose, "m_RootMotionSkeletonPose");
        TransferBlobArray(transfer, m_RootMotionSkeletonIndexCount, m_RootMotionSkeletonIndexArray,
                          "m_RootMotionSkeletonIndexArray");
        AlignBlobFlags(transfer);
    }
    static const char* GetTypeString() { return "AvatarConstant"; }
};

static_assert(sizeof(AvatarConstant) == 160 && alignof(AvatarConstant) == 16);
static_assert(offsetof(AvatarConstant, m_SkeletonNameIDCount) == 24 && offsetof(AvatarConstant, m_Human) == 36 &&
              offsetof(AvatarConstant, m_HumanSkeletonReverseIndexArray) == 60 &&
              offsetof(AvatarConstant, m_RootMotionBoneIndex) == 68 && offsetof(AvatarConstant, m_RootMotionBoneX) == 80 &&
              offsetof(AvatarConstant, m_RootMotionSkeleton) == 128 &&
              offsetof(AvatarConstant, m_RootMotionSkeletonIndexArray) == 148);

// A human whose skeleton has nodes.
inline bool IsHumanoid(const AvatarConstant& avatar)
{
    return !avatar.m_Human.IsNull() && !avatar.m_Human->m_Skeleton.IsNull() && avatar.m_Human->m_Skeleton->m_Count > 0;
}
inline bool HasRootMotionBone(const AvatarConstant& avatar) { return avatar.m_RootMotionBoneIndex != -1; }
// Root motion takes part in the evaluation only for these avatars.
inline bool HasMotion(const AvatarConstant& avatar) { return IsHumanoid(avatar) || HasRootMotionBone(avatar); }

// An avatar over the given parts (any may be null), with the maps between
// the human's, the root-motion chain's and the avatar's skeleton nodes.
// The parts stay the caller's. Null when the allocator has no memory.
AvatarConstant* CreateAvatarConstant(const Skeleton* avatarSkeleton, const SkeletonPose* avatarSkeletonPose,
                                     const SkeletonPose* defaultPose, const Human* human,
                                     const Skeleton* rootMotionSkeleton, std::int32_t rootMotionBoneIndex,
                                     const xform& rootMotionBoneX, memory::Allocator& alloc);
// Rebuilds the human-skeleton index when its count differs from the human
// skeleton's node count (an avatar without human nodes keeps it): per human
// node, the first avatar node with its ID, -1 none. The old array stays in
// the allocator. False when the allocator has no memory.
bool RepairHumanSkeletonIndex(AvatarConstant& avatar, memory::Allocator& alloc);
// Frees the index arrays and the block only.
void DestroyAvatarConstant(AvatarConstant* avatar, memory::Allocator& alloc);

// Old files name the avatar's skeleton and its pose "m_Skeleton" and
// "m_SkeletonPose".
void RegisterAvatarConstantRenames();
} // namespace dozivar
