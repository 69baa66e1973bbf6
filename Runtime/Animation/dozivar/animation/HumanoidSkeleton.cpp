/*
 * Turns the blended humanoid pose into the avatar's output skeleton pose, in three steps that
 * share the workspace poses. The retarget writes the human skeleton's local pose, the IK sets its
 * root and solves any weighted goals, and the skeleton step carries the result onto the avatar's
 * nodes. They must run in that order, since each reads the local pose the one before left. Foot
 * goals get their weights in the retarget, and the IK clears them after use.
 */
#include "Runtime/Animation/dozivar/animation/HumanoidSkeleton.h"

#include "Runtime/Animation/dozivar/human/HumanPoseToAvatarSkeleton.h"
#include "Runtime/Animation/dozivar/human/HumanSolveLookAtAndGoals.h"
#include "Runtime/Animation/dozivar/human/LimbTwist.h"

namespace dozivar
{
void EvaluateAvatarRetarget(const AvatarConstant& avatar, const EvaluationInput& input, EvaluationOutput& output,
                            AvatarMemory& memory, EvaluationWorkspace& workspace,
                            const ControllerConstant* controller)
{
    if (!IsHumanoid(avatar) || controller == nullptr)
        return;
    const xform placement = memory.m_AvatarX;
    // With more than one layer the blended body pose is laid over the root
    // layer's; the copy is needed because the output pose is rewritten.
    HumanPose body;
    const HumanPose* extra = nullptr;
    if (controller->m_LayerCount >= 2)
    {
        body = *output.m_HumanPose;
        extra = &body;
    }
    HumanPoseToAvatarSkeleton(*avatar.m_Human, *output.m_RootHumanPose, extra, placement, *output.m_HumanPose,
                              *workspace.m_HumanLocalPose, *workspace.m_HumanGlobalPose);
    if (workspace.m_FootIKRequested)
    {
        EvaluateFootGoal(true, avatar, input, memory, workspace, output);
        EvaluateFootGoal(false, avatar, input, memory, workspace, output);
    }
}

void EvaluateFootGoal(bool left, const AvatarConstant& avatar, const EvaluationInput&, const AvatarMemory& memory,
                      EvaluationWorkspace&, EvaluationOutput& output)
{
    const Human& human = *avatar.m_Human;
    HumanGoal& goal = output.m_HumanPose->m_GoalArray[left ? 0 : 1];
    goal.m_WeightT = 1.0f;
    goal.m_WeightR = 1.0f;
    // The offset runs along the goal's own x axis, left negative: with scale 1 and spacing 0.1 the
    // left foot moves by -0.1 and the right by +0.1. It is added to the goal's position, so a
    // second call on the same pose would shift the foot again.
    const float side = (left ? -1.0f : 1.0f) * human.m_Scale * human.m_FeetSpacing;
    goal.m_X.t = goal.m_X.t + memory.m_AvatarX.s * QuaternionRotate(goal.m_X.q, float4(0, 0, side, 0));
}

namespace
{
// True as soon as one look-at component or goal weight is above zero; zero, negative and NaN
// weights don't count.
bool PoseAsksForIK(const HumanPose& pose)
{
    const float4& look = pose.m_LookAtWeight;
    bool any = look.x > 0 || look.y > 0 || look.z > 0 || look.w > 0;
    for (const HumanGoal& goal : pose.m_GoalArray)
        any = any || goal.m_WeightT > 0 || goal.m_WeightR > 0;
    return any;
}
} // namespace

void EvaluateAvatarIK(const AvatarConstant& avatar, const EvaluationInput&, EvaluationOutput& output,
                      AvatarMemory& memory, EvaluationWorkspace& workspace, const ControllerConstant* controller)
{
    if (!IsHumanoid(avatar) || controller == nullptr)
        return;
    const Human& human = *avatar.m_Human;
    HumanPose& pose = *output.m_HumanPose;
    SkeletonPose& local = *workspace.m_HumanLocalPose;
    // Set even when no IK runs: EvaluateAvatarSkeleton builds the hips' global transform from this
    // entry.
    local.m_X[0] = pose.m_RootX;
    if (PoseAsksForIK(pose))
    {
        // The root has just changed, so the global pose is rebuilt from the local one before the
        // solve.
        Skeleton::ComputeGlobalPose(*human.m_Skeleton, local, *workspace.m_HumanGlobalPose);
        HumanSolveLookAtAndGoals(human, pose, local, *workspace.m_HumanGlobalPose, *workspace.m_HumanWorkPose);
    }
    memory.m_LeftFootX = pose.m_GoalArray[kLeftFootGoal].m_X;
    memory.m_RightFootX = pose.m_GoalArray[kRightFootGoal].m_X;
    // The OnAnimatorIK call before the next IK pass starts from no goals.
    pose.m_LookAtWeight = float4(0, 0, 0, 0);
    for (HumanGoal& goal : pose.m_GoalArray)
        goal.m_WeightT = goal.m_WeightR = 0;
}

void EvaluateAvatarSkeleton(const AvatarConstant& avatar, const EvaluationInput&, EvaluationOutput& output,
                            AvatarMemory& memory, EvaluationWorkspace& workspace)
{
    if (!IsHumanoid(avatar) || avatar.m_AvatarSkeleton.IsNull() || avatar.m_HumanSkeletonIndexCount == 0 ||
        output.m_SkeletonPose == nullptr)
        return;
    const Human& human = *avatar.m_Human;
    const Skeleton& humanSkeleton = *human.m_Skeleton;
    const Skeleton& avatarSkeleton = *avatar.m_AvatarSkeleton;
    const std::int32_t r = avatar.m_HumanSkeletonIndexArray[0];
    SkeletonPose& humanPose = *workspace.m_HumanGlobalPose;
    SkeletonPose& out = *output.m_SkeletonPose;

    // From here the workspace's global pose is a scratch copy holding local transforms, which
    // leaves m_HumanLocalPose without the twist changes.
    Skeleton::SkeletonPoseCopy(*workspace.m_HumanLocalPose, humanPose);
    DistributeLimbTwists(human, humanPose, *workspace.m_HumanWorkPose);
    // Avatar nodes that no human node maps to keep the transforms of this stored pose.
    Skeleton::SkeletonPoseCopy(*avatar.m_AvatarSkeletonPose, out);
    out.m_X[0] = memory.m_AvatarX;
    if (r < 0 || humanSkeleton.m_Count < 2)
        return;

    // The human's hips re-expressed under the avatar node that carries the
    // human root, and that node's local transform taken as the human root.
    Skeleton::ComputeGlobalChain(avatarSkeleton, out, out, r, 0);
    // Node 1 alone becomes global here, from the human root in entry 0. That has to happen before
    // the next line replaces the root.
    Skeleton::ComputeGlobalChain(humanSkeleton, humanPose, humanPose, 1, 1);
    humanPose.m_X[0] = out.m_X[std::size_t(r)];
    Skeleton::ComputeLocalChain(avatarSkeleton, out, out, r, 0);
    // The hips keep their global place under the new parent: with translations only, hips at x = 5
    // and the avatar node at x = 2 give a local x of 3.
    Skeleton::ComputeLocalChain(humanSkeleton, humanPose, humanPose, 1, 1);
    // The indexed copy below writes entry 0 to node r, so it must hold that node's local
    // transform, not the global one used just above.
    humanPose.m_X[0] = out.m_X[std::size_t(r)];

    Skeleton::SkeletonPoseCopyIndexed(humanPose, out, avatar.m_HumanSkeletonIndexCount,
                                      avatar.m_HumanSkeletonIndexArray.Get());
}
} // namespace dozivar
