/*
 * Wraps the rig's human skeleton in an avatar and connects the poses that an evaluation reads and
 * writes, taking the records and skeleton poses from the rig's allocator.
 */
#include "Runtime/Animation/dozivar/Testing/HumanoidAvatarRig.h"

#include "Runtime/Animation/dozivar/Testing/ControllerBuilder.h"

namespace dozivar_testing
{
HumanoidAvatarRig::HumanoidAvatarRig()
{
    rig.human->m_SkeletonPose = rig.local;
    const Skeleton& human = *rig.skeleton;
    const std::uint32_t count = human.m_Count + 1;
    auto* skeleton = NewRecord<Skeleton>(rig.blobs);
    skeleton->m_Count = count;
    auto* nodes = NewRecords<Node>(rig.blobs, count);
    auto* ids = NewRecords<std::uint32_t>(rig.blobs, count);
    // Shifting by one turns the human root's parent of -1 into 0, the added root. Node 0 has no
    // human counterpart, so the loop starts at 1.
    for (std::uint32_t i = 1; i < count; ++i)
        nodes[i].m_ParentId = human.m_Node[i - 1].m_ParentId + 1;
    skeleton->m_Node = nodes;
    skeleton->m_ID = ids;
    avatar = NewRecord<AvatarConstant>(rig.blobs);
    avatar->m_Human = rig.human;
    avatar->m_AvatarSkeleton = skeleton;
    SkeletonPose* pose = Skeleton::CreateSkeletonPose(*skeleton, rig.blobs);
    pose->m_X[1].t = float4(0, 0.5f, 0, 0);
    // Starts at 2 because node 1, the human root, has just got its own offset. These are copies:
    // later edits of rig.local don't reach them.
    for (std::uint32_t i = 2; i < count; ++i)
        pose->m_X[i] = rig.local->m_X[i - 1];
    avatar->m_AvatarSkeletonPose = pose;
    auto* index = NewRecords<std::int32_t>(rig.blobs, human.m_Count);
    for (std::uint32_t i = 0; i < human.m_Count; ++i)
        index[i] = std::int32_t(i + 1);
    avatar->m_HumanSkeletonIndexArray = index;
    avatar->m_HumanSkeletonIndexCount = human.m_Count;

    workspace.m_HumanLocalPose = Skeleton::CreateSkeletonPose(human, rig.blobs);
    workspace.m_HumanGlobalPose = Skeleton::CreateSkeletonPose(human, rig.blobs);
    workspace.m_HumanWorkPose = Skeleton::CreateSkeletonPose(human, rig.blobs);
    // Sized by the avatar skeleton, one node more than the human poses above.
    output.m_SkeletonPose = Skeleton::CreateSkeletonPose(*skeleton, rig.blobs);
    HumanPoseClear(rootPose);
    HumanPoseClear(humanPose);
    output.m_RootHumanPose = &rootPose;
    output.m_HumanPose = &humanPose;
}
} // namespace dozivar_testing
