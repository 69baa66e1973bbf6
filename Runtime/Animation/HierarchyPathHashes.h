#pragma once
// Path hashes of the transforms below an animator: the CRC-32 of the names
// from the animator's first child down, joined by "/", carried from parent
// to child as a running register. The animator's own transform hashes to 0.
#include "Runtime/Animation/dozivar/animation/AvatarConstant.h"

#include <cstdint>
#include <string_view>
#include <vector>

class Transform;

struct HierarchyPathEntry
{
    std::uint32_t pathHash;
    Transform* transform;
    std::int32_t skeletonIndex; // avatar skeleton node with this hash, -1 none
};

enum HierarchyPathMode : int
{
    kPathsByNameIDs = 0,   // skeleton index by the avatar's name-ID array
    kPathsBySkeleton = 1,  // skeleton index by the skeleton's node IDs
};

// Continues a running CRC-32 register with "/" (unless it is still all
// ones) and the name's bytes.
std::uint32_t AppendPathHash(std::uint32_t crc, std::string_view name);

// Appends the transform and, depth first in child order, every transform
// below it. Start with the register at all ones (CRC32Init()).
void CollectHierarchyPathHashes(Transform& transform, std::uint32_t crc, std::vector<HierarchyPathEntry>& out,
                                const dozivar::AvatarConstant* avatar, HierarchyPathMode mode);

// Node index of the skeleton node with this ID, -1 when absent.
std::int32_t FindSkeletonNodeIndex(const dozivar::Skeleton* skeleton, std::uint32_t id);
