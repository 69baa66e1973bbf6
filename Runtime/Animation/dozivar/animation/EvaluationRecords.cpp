/*
 * Makes and frees the avatar-side blocks of an evaluation: its input, its output and its scratch
 * poses. Which poses exist depends on the avatar, so a null pose pointer can mean that the avatar
 * has no use for it. The larger create functions carry a flag through their steps and, once one
 * fails, pass the partial block to their own destroy function.
 */
#include "Runtime/Animation/dozivar/animation/EvaluationRecords.h"

namespace dozivar
{
// The avatar has no influence on the size. The goto records start null and are attached later by
// the animator.
EvaluationInput* CreateEvaluationInput(const AvatarConstant&, memory::Allocator& alloc)
{
    return NewEvaluationRecord<EvaluationInput>(alloc);
}

void DestroyEvaluationInput(EvaluationInput* input, memory::Allocator& alloc)
{
    if (input == nullptr)
        return;
    // The goto records were attached from outside, yet the input owns them from then on and they
    // are released with it.
    FreeEvaluationRecord(input->m_GotoStateInfos, alloc);
    alloc.Deallocate(input);
}

EvaluationOutput* CreateEvaluationOutput(const AvatarConstant& avatar, bool hasTransformHierarchy,
                                         memory::Allocator& alloc)
{
    EvaluationOutput* output = NewEvaluationRecord<EvaluationOutput>(alloc);
    if (output == nullptr)
        return nullptr;
    // From here each step runs just while made is true, and stores its pointer before testing it,
    // so the clean-up finds it.
    const bool human = !avatar.m_Human.IsNull();
    bool made = true;
    // A transform hierarchy makes the skeleton pose unnecessary except for a human, who gets one
    // either way. An avatar skeleton of zero nodes leaves the pose null without counting as a
    // failure.
    if ((!hasTransformHierarchy || human) && !avatar.m_AvatarSkeleton.IsNull() && avatar.m_AvatarSkeleton->m_Count > 0)
        made = (output->m_SkeletonPose = Skeleton::CreateSkeletonPose(*avatar.m_AvatarSkeleton, alloc)) != nullptr;
    if (made && (human || HasRootMotionBone(avatar)))
        made = (output->m_RootMotion = NewEvaluationRecord<RootMotionOutput>(alloc)) != nullptr;
    if (made && human)
        made = (output->m_RootHumanPose = NewEvaluationRecord<HumanPose>(alloc)) != nullptr &&
               (output->m_HumanPose = NewEvaluationRecord<HumanPose>(alloc)) != nullptr;
    if (!made)
    {
        DestroyEvaluationOutput(output, alloc);
        return nullptr;
    }
    return output;
}

void DestroyEvaluationOutput(EvaluationOutput* output, memory::Allocator& alloc)
{
    if (output == nullptr)
        return;
    // Not made by CreateEvaluationOutput, but owned by the output once the controller set-up has
    // stored it.
    DestroyValueArray(output->m_AnimatedValues, alloc);
    Skeleton::DestroySkeletonPose(output->m_SkeletonPose, alloc);
    FreeEvaluationRecord(output->m_RootMotion, alloc);
    FreeEvaluationRecord(output->m_HumanPose, alloc);
    FreeEvaluationRecord(output->m_RootHumanPose, alloc);
    alloc.Deallocate(output);
}

EvaluationWorkspace* CreateEvaluationWorkspace(const AvatarConstant& avatar, memory::Allocator& alloc)
{
    // The default alignment is that of the type, 64 here, which keeps the steady frame record on
    // its own cache lines.
    EvaluationWorkspace* workspace = NewEvaluationRecord<EvaluationWorkspace>(alloc);
    if (workspace == nullptr)
        return nullptr;
    bool made = true;
    if (IsHumanoid(avatar) && !avatar.m_AvatarSkeleton.IsNull())
    {
        // The three poses follow the human skeleton; the avatar skeleton is merely required to
        // exist.
        const Skeleton& human = *avatar.m_Human->m_Skeleton;
        made = (workspace->m_HumanLocalPose = Skeleton::CreateSkeletonPose(human, alloc)) != nullptr &&
               (workspace->m_HumanGlobalPose = Skeleton::CreateSkeletonPose(human, alloc)) != nullptr &&
               (workspace->m_HumanWorkPose = Skeleton::CreateSkeletonPose(human, alloc)) != nullptr &&
               (workspace->m_ReferenceHumanPose = NewEvaluationRecord<HumanPose>(alloc)) != nullptr;
    }
    else if (!IsHumanoid(avatar) && HasRootMotionBone(avatar) && !avatar.m_RootMotionSkeleton.IsNull())
    {
        const Skeleton& chain = *avatar.m_RootMotionSkeleton;
        made = (workspace->m_RootMotionLocalPose = Skeleton::CreateSkeletonPose(chain, alloc)) != nullptr &&
               (workspace->m_RootMotionGlobalPose = Skeleton::CreateSkeletonPose(chain, alloc)) != nullptr;
    }
    if (!made)
    {
        DestroyEvaluationWorkspace(workspace, alloc);
        return nullptr;
    }
    return workspace;
}

// Frees what CreateEvaluationWorkspace made. The controller workspace is not touched, so its owner
// must release it separately, before the pointer to it disappears with this block.
void DestroyEvaluationWorkspace(EvaluationWorkspace* workspace, memory::Allocator& alloc)
{
    if (workspace == nullptr)
        return;
    Skeleton::DestroySkeletonPose(workspace->m_HumanLocalPose, alloc);
    Skeleton::DestroySkeletonPose(workspace->m_HumanGlobalPose, alloc);
    Skeleton::DestroySkeletonPose(workspace->m_HumanWorkPose, alloc);
    Skeleton::DestroySkeletonPose(workspace->m_RootMotionLocalPose, alloc);
    Skeleton::DestroySkeletonPose(workspace->m_RootMotionGlobalPose, alloc);
    FreeEvaluationRecord(workspace->m_ReferenceHumanPose, alloc);
    alloc.Deallocate(workspace);
}
} // namespace dozivar
