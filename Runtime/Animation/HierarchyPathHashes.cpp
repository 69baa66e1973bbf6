/*
 * Walks a transform tree and extends the parent's CRC register by each child's name, so no path
 * string is built. The unfinished register is what goes down to the children; the finished hash is
 * only stored and looked up.
 */
#include "Runtime/Animation/HierarchyPathHashes.h"

#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"

namespace
{
// The first match wins when an ID occurs twice.
std::int32_t FindNameIDIndex(const dozivar::AvatarConstant& avatar, std::uint32_t id)
{
    for (std::uint32_t i = 0; i < avatar.m_SkeletonNameIDCount; ++i)
        if (avatar.m_SkeletonNameIDArray[i] == id)
            return std::int32_t(i);
    return -1;
}
} // namespace

std::uint32_t AppendPathHash(std::uint32_t crc, std::string_view name)
{
    // A register still at its start value has taken in no name, so no slash goes before the first:
    // "Hips" then "Spine" hashes as "Hips/Spine".
    if (crc != CRC32Init())
        crc = CRC32Update(crc, "/", 1);
    return CRC32Update(crc, name.data(), name.size());
}

std::int32_t FindSkeletonNodeIndex(const dozivar::Skeleton* skeleton, std::uint32_t id)
{
    return skeleton != nullptr ? dozivar::Skeleton::FindNodeIndex(*skeleton, id) : -1;
}

void CollectHierarchyPathHashes(Transform& transform, std::uint32_t crc, std::vector<HierarchyPathEntry>& out,
                                const dozivar::AvatarConstant* avatar, HierarchyPathMode mode)
{
    const std::uint32_t hash = CRC32Finish(crc);
    std::int32_t skeletonIndex = -1;
    if (avatar != nullptr)
        skeletonIndex = mode == kPathsBySkeleton ? FindSkeletonNodeIndex(avatar->m_AvatarSkeleton.Get(), hash)
                                                 : FindNameIDIndex(*avatar, hash);
    out.push_back({hash, &transform, skeletonIndex});
    for (int i = 0; i < transform.GetChildCount(); ++i)
    {
        Transform* child = transform.GetChild(i);
        // Skipping a child leaves out everything below it as well.
        if (child == nullptr || child->GetGameObjectPtr() == nullptr)
            continue;
        CollectHierarchyPathHashes(*child, AppendPathHash(crc, child->GetGameObjectPtr()->GetName()), out, avatar, mode);
    }
}
