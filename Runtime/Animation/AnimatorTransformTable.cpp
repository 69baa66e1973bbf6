/*
 * Builds and applies tables that tie an animator's pose to scene transforms. One kind holds a
 * transform slot per skeleton node and receives a local pose; the other lists direct children of
 * the animator with the global pose node each follows. A table registers its own address with the
 * transforms it holds, so that a destroyed transform empties its slots. It must therefore stay at
 * that address and be released through DestroyAnimatorTransformTable with the allocator that made
 * it. The apply functions skip empty slots.
 */
#include "Runtime/Animation/AnimatorTransformTable.h"

#include "Runtime/Animation/HierarchyPathHashes.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Core/Objects/ObjectTypes.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/SkinnedMeshRenderer.h"
#include "Runtime/Meshes/Mesh.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

namespace
{
// Stands in a skeleton slot that needs a transform while the table is built.
Transform* const kTransformWanted = reinterpret_cast<Transform*>(~std::uintptr_t(0));

// The search does not stop at the first hit, so a transform held in several slots leaves them all.
// Counts and order stay as they are, so skeleton indices keep their meaning.
void OnTransformTableTargetDestroyed(void* userData, Object* sender, int eventKind)
{
    if (eventKind != kWillDestroyEvent)
        return;
    auto& table = *static_cast<AnimatorTransformTable*>(userData);
    for (std::uint32_t i = 0; i < table.m_SkeletonTransformCount; ++i)
        if (table.m_SkeletonTransforms[i] == sender)
            table.m_SkeletonTransforms[i] = nullptr;
    for (std::uint32_t i = 0; i < table.m_PosedChildCount; ++i)
        if (table.m_PosedChildren[i].transform == sender)
            table.m_PosedChildren[i].transform = nullptr;
}

// Registers once per transform and table, even if several slots hold the transform.
void WatchTransform(AnimatorTransformTable& table, Transform* transform)
{
    if (transform != nullptr && !transform->HasEvent(&OnTransformTableTargetDestroyed, &table))
        transform->AddEvent(&OnTransformTableTargetDestroyed, &table);
}

// The pose node a posed child follows: the node of its skinned mesh's root
// bone when the skeleton has one, else the child's own node (-1 when none).
std::int32_t PoseIndexOf(const HierarchyPathEntry& entry, const dozivar::AvatarConstant* avatar)
{
    Ruvov::GameObject* gameObject = entry.transform->GetGameObjectPtr();
    auto* renderer = gameObject != nullptr ? gameObject->QueryComponent<SkinnedMeshRenderer>() : nullptr;
    const Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    if (mesh == nullptr || mesh->m_RootBoneNameHash == 0 || avatar == nullptr)
        return entry.skeletonIndex;
    const std::int32_t rootBone = FindSkeletonNodeIndex(avatar->m_AvatarSkeleton.Get(), mesh->m_RootBoneNameHash);
    return rootBone != -1 ? rootBone : entry.skeletonIndex;
}

// The constructor runs in the allocated memory so that the early returns and the destroy function,
// which tests the array pointers, work on initialised fields.
AnimatorTransformTable* NewTable(dozivar::memory::Allocator& alloc)
{
    AnimatorTransformTable* table = alloc.Allocate<AnimatorTransformTable>();
    return table != nullptr ? new (table) AnimatorTransformTable() : nullptr;
}

// Expects slots to be cleared to null and as long as the skeleton. If node 4 is the first human
// node and its parents run 2, 1, 0, then 4, 2, 1 and 0 are marked; later human nodes mark just
// themselves.
void MarkHumanNodes(const dozivar::AvatarConstant& avatar, const dozivar::Skeleton& skeleton, Transform** slots)
{
    for (std::uint32_t i = 0; i < avatar.m_HumanSkeletonIndexCount; ++i)
    {
        std::int32_t node = avatar.m_HumanSkeletonIndexArray[i];
        if (node < 0 || std::uint32_t(node) >= skeleton.m_Count)
            continue;
        slots[node] = kTransformWanted;
        // The first human node brings its ancestors up to the skeleton root.
        for (std::int32_t parent = skeleton.m_Node[node].m_ParentId; i == 0 && parent >= 0 &&
                                                                    std::uint32_t(parent) < skeleton.m_Count;
             parent = skeleton.m_Node[parent].m_ParentId)
        {
            // So far only nodes of this walk are marked, so meeting one means that the parent
            // chain loops; without the break the walk would not end.
            if (slots[parent] == kTransformWanted)
                break;
            slots[parent] = kTransformWanted;
        }
    }
}
} // namespace

// Returns null when an allocation fails, but an empty table when there is no avatar or its
// skeleton has no nodes.
AnimatorTransformTable* CreateSkeletonTransformTable(Transform& animatorTransform, const dozivar::AvatarConstant* avatar,
                                                     dozivar::memory::Allocator& alloc)
{
    AnimatorTransformTable* table = NewTable(alloc);
    const dozivar::Skeleton* skeleton = avatar != nullptr ? avatar->m_AvatarSkeleton.Get() : nullptr;
    if (table == nullptr || skeleton == nullptr || skeleton->m_Count == 0)
        return table;
    std::vector<HierarchyPathEntry> entries;
    CollectHierarchyPathHashes(animatorTransform, CRC32Init(), entries, avatar, kPathsBySkeleton);
    table->m_SkeletonTransforms = alloc.AllocateArray<Transform*>(skeleton->m_Count);
    if (table->m_SkeletonTransforms == nullptr)
    {
        DestroyAnimatorTransformTable(table, alloc);
        return nullptr;
    }
    table->m_SkeletonTransformCount = skeleton->m_Count;
    std::fill_n(table->m_SkeletonTransforms, skeleton->m_Count, nullptr);
    MarkHumanNodes(*avatar, *skeleton, table->m_SkeletonTransforms);
    // The first matching entry fills a slot, as the slot then no longer holds the marker. Unmarked
    // nodes stay null, so their transforms are not driven.
    for (const HierarchyPathEntry& entry : entries)
        if (entry.skeletonIndex >= 0 && table->m_SkeletonTransforms[entry.skeletonIndex] == kTransformWanted)
        {
            table->m_SkeletonTransforms[entry.skeletonIndex] = entry.transform;
            table->m_ChangeBits = 3;
        }
    // Markers still left are wanted nodes for which no transform was found. They must become null
    // before a slot is dereferenced or watched.
    for (std::uint32_t i = 0; i < table->m_SkeletonTransformCount; ++i)
    {
        if (table->m_SkeletonTransforms[i] == kTransformWanted)
            table->m_SkeletonTransforms[i] = nullptr;
        WatchTransform(*table, table->m_SkeletonTransforms[i]);
    }
    return table;
}

// Gathers into a vector first, as the number of kept children is known only after the walk; the
// array is then allocated at its exact size. A child without a pose node is left out.
AnimatorTransformTable* CreatePosedChildTable(Transform& animatorTransform, const dozivar::AvatarConstant* avatar,
                                              dozivar::memory::Allocator& alloc)
{
    AnimatorTransformTable* table = NewTable(alloc);
    if (table == nullptr)
        return nullptr;
    std::vector<HierarchyPathEntry> entries;
    CollectHierarchyPathHashes(animatorTransform, CRC32Init(), entries, avatar, kPathsByNameIDs);
    std::vector<PosedChildTransform> kept;
    for (const HierarchyPathEntry& entry : entries)
    {
        if (entry.transform->GetParent() != &animatorTransform)
            continue;
        const std::int32_t poseIndex = PoseIndexOf(entry, avatar);
        if (poseIndex != -1)
            kept.push_back({entry.transform, entry.skeletonIndex, poseIndex});
    }
    if (kept.empty())
        return table;
    table->m_PosedChildren = alloc.AllocateArray<PosedChildTransform>(kept.size());
    if (table->m_PosedChildren == nullptr)
    {
        DestroyAnimatorTransformTable(table, alloc);
        return nullptr;
    }
    table->m_PosedChildCount = std::uint32_t(kept.size());
    std::copy(kept.begin(), kept.end(), table->m_PosedChildren);
    for (const PosedChildTransform& child : kept)
        WatchTransform(*table, child.transform);
    return table;
}

void UnregisterTransformTableCallbacks(AnimatorTransformTable& table)
{
    for (std::uint32_t i = 0; i < table.m_SkeletonTransformCount; ++i)
        if (Transform* transform = table.m_SkeletonTransforms[i])
            transform->RemoveEvent(&OnTransformTableTargetDestroyed, &table);
    for (std::uint32_t i = 0; i < table.m_PosedChildCount; ++i)
        if (Transform* transform = table.m_PosedChildren[i].transform)
            transform->RemoveEvent(&OnTransformTableTargetDestroyed, &table);
}

// Accepts null. Callbacks are removed first, while the arrays can still be read and before the
// address they carry is freed.
void DestroyAnimatorTransformTable(AnimatorTransformTable* table, dozivar::memory::Allocator& alloc)
{
    if (table == nullptr)
        return;
    UnregisterTransformTableCallbacks(*table);
    if (table->m_SkeletonTransforms != nullptr)
        alloc.Deallocate(table->m_SkeletonTransforms);
    if (table->m_PosedChildren != nullptr)
        alloc.Deallocate(table->m_PosedChildren);
    alloc.Deallocate(table);
}

void ApplySkeletonPoseToTransforms(const AnimatorTransformTable& table, const dozivar::SkeletonPose& localPose)
{
    const std::uint32_t count = std::min(table.m_SkeletonTransformCount, localPose.m_Count);
    // Starting at 1 leaves the root node's transform untouched, and a pose shorter than the table
    // ends the loop early.
    for (std::uint32_t i = 1; i < count; ++i)
    {
        Transform* transform = table.m_SkeletonTransforms[i];
        if (transform == nullptr)
            continue;
        const dozivar::xform& x = localPose.m_X[i];
        // The current scale is passed back in, so the pose sets position and rotation alone.
        transform->SetLocalValuesRaw(Vector3f(x.t.x, x.t.y, x.t.z), NormalizedAnimatedRotation(x.q), transform->GetLocalScale());
        std::uint8_t bits = TransformChangeMask::PositionChanged | TransformChangeMask::RotationChanged;
        if (transform->GetScaleKind() & ScaleKind::OddNegative)
            bits |= TransformChangeMask::ScaleChanged;
        transform->AddPendingChanges(bits);
    }
}

void ApplyGlobalPoseToPosedChildren(const AnimatorTransformTable& table, const dozivar::SkeletonPose& globalPose)
{
    for (std::uint32_t i = 0; i < table.m_PosedChildCount; ++i)
    {
        const PosedChildTransform& child = table.m_PosedChildren[i];
        // Besides destroyed children, this skips nodes beyond the end of the pose, which may be
        // shorter than the skeleton that the index came from.
        if (child.transform == nullptr || child.poseIndex < 0 || std::uint32_t(child.poseIndex) >= globalPose.m_Count)
            continue;
        const dozivar::xform& x = globalPose.m_X[child.poseIndex];
        child.transform->SetPositionAndRotation(Vector3f(x.t.x, x.t.y, x.t.z), NormalizedAnimatedRotation(x.q));
    }
}
