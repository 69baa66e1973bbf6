/*
 * Assembles an avatar constant around skeletons, poses and a human that stay the caller's, and
 * builds the index maps between their nodes. CreateAvatarConstant chooses the maps by the kind of
 * avatar: a forward and a reverse map for a human, or a single root-motion map for an avatar
 * without one. DestroyAvatarConstant frees those maps and the block. RepairHumanSkeletonIndex
 * replaces the forward map of an existing avatar when its size doesn't match the human skeleton.
 */
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"

#include "Runtime/Core/Serialize/FieldRenames.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace dozivar
{
namespace
{
// An index array of count entries, filled by fill; count 0 stays null.
template<class Fill>
bool MakeAvatarIndexArray(std::uint32_t count, std::uint32_t& storedCount, OffsetPtr<std::int32_t>& stored,
                          memory::Allocator& alloc, Fill fill)
{
    // Returning early leaves both the stored count and the pointer untouched, so they still agree.
    if (count == 0)
        return true;
    std::int32_t* array = alloc.AllocateArray<std::int32_t>(count, 4);
    if (array == nullptr)
        return false;
    // Count and pointer are stored only once the array is filled, so the avatar never refers to a
    // half-written map.
    fill(array);
    storedCount = count;
    stored = array;
    return true;
}
} // namespace

AvatarConstant* CreateAvatarConstant(const Skeleton* avatarSkeleton, const SkeletonPose* avatarSkeletonPose,
                                     const SkeletonPose* defaultPose, const Human* human,
                                     const Skeleton* rootMotionSkeleton, std::int32_t rootMotionBoneIndex,
                                     const xform& rootMotionBoneX, memory::Allocator& alloc)
{
    void* block = alloc.Allocate(sizeof(AvatarConstant), 16);
    if (block == nullptr)
        return nullptr;
    // Covers the padding as well as the members, such as bytes 72 to 79 between the root-motion
    // bone index and its transform.
    std::memset(block, 0, sizeof(AvatarConstant));
    AvatarConstant* avatar = new (block) AvatarConstant();
    // The parts are pointed to, not copied, so they have to outlive the avatar. The casts are
    // needed because the members point to non-const types.
    avatar->m_AvatarSkeleton = const_cast<Skeleton*>(avatarSkeleton);
    avatar->m_AvatarSkeletonPose = const_cast<SkeletonPose*>(avatarSkeletonPose);
    avatar->m_DefaultPose = const_cast<SkeletonPose*>(defaultPose);
    avatar->m_Human = const_cast<Human*>(human);
    avatar->m_RootMotionSkeleton = const_cast<Skeleton*>(rootMotionSkeleton);
    avatar->m_RootMotionBoneIndex = rootMotionBoneIndex;
    avatar->m_RootMotionBoneX = rootMotionBoneX;

    bool made = true;
    if (human != nullptr && !human->m_Skeleton.IsNull() && avatarSkeleton != nullptr)
    {
        const Skeleton& humanSkeleton = *human->m_Skeleton;
        // The order matters: the reverse map is built from the forward map already stored in the
        // avatar, and && skips it if the forward map failed. For 25 human and 60 avatar nodes the
        // forward map has 25 entries and the reverse map 60.
        made = MakeAvatarIndexArray(humanSkeleton.m_Count, avatar->m_HumanSkeletonIndexCount,
                                    avatar->m_HumanSkeletonIndexArray, alloc, [&](std::int32_t* a) {
                                        Skeleton::BuildIndexArray(a, humanSkeleton, *avatarSkeleton);
                                    }) &&
               MakeAvatarIndexArray(avatarSkeleton->m_Count, avatar->m_HumanSkeletonReverseIndexCount,
                                    avatar->m_HumanSkeletonReverseIndexArray, alloc, [&](std::int32_t* a) {
                                        Skeleton::BuildReverseIndexArray(a, avatar->m_HumanSkeletonIndexArray.Get(),
                                                                         humanSkeleton, *avatarSkeleton);
                                    });
    }
    else if (human == nullptr && rootMotionBoneIndex != -1 && rootMotionSkeleton != nullptr && avatarSkeleton != nullptr)
    {
        made = MakeAvatarIndexArray(rootMotionSkeleton->m_Count, avatar->m_RootMotionSkeletonIndexCount,
                                    avatar->m_RootMotionSkeletonIndexArray, alloc, [&](std::int32_t* a) {
                                        Skeleton::BuildIndexArray(a, *rootMotionSkeleton, *avatarSkeleton);
                                    });
    }
    if (!made)
    {
        // Frees whichever maps were finished before the failure; the caller's parts are not
        // touched.
        DestroyAvatarConstant(avatar, alloc);
        return nullptr;
    }
    return avatar;
}

void DestroyAvatarConstant(AvatarConstant* avatar, memory::Allocator& alloc)
{
    if (avatar == nullptr)
        return;
    for (std::int32_t* array : {avatar->m_HumanSkeletonIndexArray.Get(), avatar->m_HumanSkeletonReverseIndexArray.Get(),
                                avatar->m_RootMotionSkeletonIndexArray.Get()})
        if (array != nullptr)
            alloc.Deallocate(array);
    alloc.Deallocate(avatar);
}

bool RepairHumanSkeletonIndex(AvatarConstant& avatar, memory::Allocator& alloc)
{
    if (avatar.m_Human.IsNull() || avatar.m_Human->m_Skeleton.IsNull())
        return true;
    const Skeleton& human = *avatar.m_Human->m_Skeleton;
    // Only the counts are compared, not the entries: a stored count of 0 against 25 human nodes
    // leads to a rebuild, while 25 against 25 is kept.
    if (human.m_Count == 0 || avatar.m_HumanSkeletonIndexCount == human.m_Count)
        return true;
    auto* indices = static_cast<std::int32_t*>(alloc.Allocate(human.m_Count * sizeof(std::int32_t), 4));
    if (indices == nullptr)
        return false;
    // With no avatar skeleton to search, each human node is marked as having no counterpart.
    if (avatar.m_AvatarSkeleton.IsNull())
        std::fill(indices, indices + human.m_Count, -1);
    else
        Skeleton::BuildIndexArray(indices, human, *avatar.m_AvatarSkeleton);
    // The old count and map stay in place until the new array is complete, so a failed allocation
    // changes nothing. Only the forward map is replaced.
    avatar.m_HumanSkeletonIndexCount = human.m_Count;
    avatar.m_HumanSkeletonIndexArray = indices;
    return true;
}

void RegisterAvatarConstantRenames()
{
    // The stored name comes before the current member name, which has to match the one used in
    // Transfer.
    RegisterFieldRename("AvatarConstant", "m_Skeleton", "m_AvatarSkeleton");
    RegisterFieldRename("AvatarConstant", "m_SkeletonPose", "m_AvatarSkeletonPose");
}
} // namespace dozivar
