// One animator's steps of the two passes: the controller job, the clip
// events and root motion of the first pass; the humanoid retarget and IK
// jobs, the write job and the main-thread writes of the second.
#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorBoundProperties.h"
#include "Runtime/Animation/AnimatorTransformTable.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/dozivar/animation/AnimatorEvaluationBindings.h"
#include "Runtime/Animation/dozivar/animation/AvatarMemory.h"
#include "Runtime/Animation/dozivar/animation/AvatarRootMotion.h"
#include "Runtime/Animation/dozivar/animation/ControllerEvaluation.h"
#include "Runtime/Animation/dozivar/animation/ControllerWorkspace.h"
#include "Runtime/Animation/dozivar/animation/HumanoidSkeleton.h"
#include "Runtime/Animation/dozivar/animation/SkeletonPoseValues.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/MessageIdentifier.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
constexpr int kRootMotionRefusedLine = 112;

Transform* AnimatorOwnTransform(const Animator& animator)
{
    Ruvov::GameObject* gameObject = animator.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

Quaternionf AvatarRotation(const dozivar::AvatarMemory* memory)
{
    return memory != nullptr ? NormalizedAnimatedRotation(memory->m_AvatarX.q) : Quaternionf();
}
} // namespace

void Animator::PrepareDeltaTime(float deltaTime, float unscaledDeltaTime)
{
    // With a time scale of 0, a delta of 0 and an unscaled delta of 0.02, an animator on unscaled
    // time advances by 0.02 in play and the others by 0. The fixed-step passes hand in 0 as the
    // unscaled delta, which their animators do not read because their update mode differs.
    m_EvaluationInput->m_DeltaTime = m_UpdateMode == kUpdateUnscaledTime && IsWorldPlaying() ? unscaledDeltaTime : deltaTime;
}

// The static job functions fit the scheduler's signature and may run on a worker thread. They must
// touch nothing but their own animator, and they rely on the caller having filtered out unbound
// ones, since the runtime pointers are used unchecked.
void* Animator::EvaluateControllerJob(void* animator)
{
    static_cast<Animator*>(animator)->EvaluateController();
    return nullptr;
}

void* Animator::RetargetJob(void* animator)
{
    Animator& self = *static_cast<Animator*>(animator);
    dozivar::EvaluateAvatarRetarget(*self.m_AvatarConstant, *self.m_EvaluationInput, *self.m_EvaluationOutput,
                                    *self.m_AvatarMemory, *self.m_EvaluationWorkspace, self.m_ControllerConstant);
    return nullptr;
}

void* Animator::IKJob(void* animator)
{
    Animator& self = *static_cast<Animator*>(animator);
    // SecondPass sets the flag for humanoids before the first run. In the layer loop it is set
    // again per layer, so an animator without an IK pass on that layer leaves here and keeps its
    // pose.
    if (!self.m_EvaluationWorkspace->m_ControllerWorkspace->m_IKFlag)
        return nullptr;
    dozivar::EvaluateAvatarIK(*self.m_AvatarConstant, *self.m_EvaluationInput, *self.m_EvaluationOutput,
                              *self.m_AvatarMemory, *self.m_EvaluationWorkspace, self.m_ControllerConstant);
    // The skeleton step follows the IK step in the same job, so the two are run or skipped
    // together and the write job finds both done.
    dozivar::EvaluateAvatarSkeleton(*self.m_AvatarConstant, *self.m_EvaluationInput, *self.m_EvaluationOutput,
                                    *self.m_AvatarMemory, *self.m_EvaluationWorkspace);
    return nullptr;
}

void* Animator::WriteValuesJob(void* animator)
{
    static_cast<Animator*>(animator)->WriteValues();
    return nullptr;
}

void Animator::EvaluateController()
{
    // EvaluateRootMotion may return before it sets the delta. Without this reset the previous
    // frame's movement would be applied again.
    m_DeltaPosition = Vector3f(0.0f, 0.0f, 0.0f);
    const dozivar::AnimationSet& set = *m_AnimationSetBindings->m_AnimationSet;
    const dozivar::ClipTable clips{set.m_ClipBindings, set.m_ClipCount};
    dozivar::EvaluateController(*m_GenericBindings->m_EvaluationBindings, *m_AvatarConstant, *m_EvaluationInput,
                                *m_EvaluationOutput, *m_AvatarMemory, *m_EvaluationWorkspace, m_ControllerConstant, clips,
                                *m_ClipMemories);
    // Has to follow the controller step, whose output holds the root motion read here.
    EvaluateRootMotion();
}

// The target scaled to the human, the delta turned into this frame's world
// movement, and the avatar transform moved by it.
void Animator::EvaluateRootMotion()
{
    const dozivar::AvatarConstant& avatar = *m_AvatarConstant;
    dozivar::RootMotionOutput* motion = m_EvaluationOutput->m_RootMotion;
    // Without motion the delta stays zero and the avatar transform is not advanced.
    if (!dozivar::HasMotion(avatar) || motion == nullptr)
        return;
    const bool humanoid = dozivar::IsHumanoid(avatar);
    const float scale = humanoid ? avatar.m_Human->m_Scale : 1.0f;
    if (humanoid)
        motion->m_TargetX.t = motion->m_TargetX.t * scale;
    // The flag is raised here and not reported, as this may be a worker thread; ApplyRootMotion
    // logs it on the main thread and clears it. The check stands before the first use of m_DX.
    if (!dozivar::RefuseNonFiniteRootMotion(*motion))
        m_RootMotionRefused = true;
    // A reference to the transform as it was before this step. The delta must be computed before
    // EvaluateAvatarRoot moves it, or it would be turned by the new rotation.
    const dozivar::xform& avatarX = m_AvatarMemory->m_AvatarX;
    const dozivar::float4 q = dozivar::QuaternionNormalizeOrIdentity(avatarX.q);
    // With no rotation, an avatar scale of 2 and a human scale of 1.5, a movement of 0.1 along z
    // becomes 0.1 * 2 = 0.2, then 0.2 * 1.5 = 0.3. For a non-humanoid the last factor is 1.
    const dozivar::float4 d = dozivar::QuaternionRotate(q, motion->m_DX.t * avatarX.s) * scale;
    m_DeltaPosition = Vector3f(d.x, d.y, d.z);
    dozivar::EvaluateAvatarRoot(avatar, *m_EvaluationInput, *m_EvaluationOutput, *m_AvatarMemory, *m_EvaluationWorkspace);
}

void Animator::FireAnimationEvents()
{
    RuntimeAnimatorController* controller = GetRuntimeAnimatorController();
    if (controller == nullptr)
        return;
    // A copy of the list, so that a handler that changes the controller's clips does not disturb
    // the loop.
    const std::vector<PPtr<AnimationClip>> clips = controller->GetAnimationClips();
    // Kept in a local because the object itself may be gone when it is needed after a handler.
    const int selfID = GetInstanceID();
    // A handler may clear the runtime: the workspace is read again each time.
    for (std::uint32_t i = 0; IsBound() && i < m_EvaluationWorkspace->m_ControllerWorkspace->m_EvaluatedClipCount; ++i)
    {
        // Copied by value: the handler called below may free the workspace that holds the record.
        const dozivar::EvaluatedClip record = m_EvaluationWorkspace->m_ControllerWorkspace->m_EvaluatedClips[i];
        // Skips records with no clip or an index past the controller's list.
        if (record.m_ClipIndex < 0 || std::size_t(record.m_ClipIndex) >= clips.size())
            continue;
        AnimationClip* clip = clips[std::size_t(record.m_ClipIndex)];
        if (clip == nullptr || !clip->HasEvents())
            continue;
        // Played backwards the two times are swapped: going from 0.8 down to 0.5 asks for the
        // events between 0.5 and 0.8.
        const bool walkGoesOn = record.m_Reverse ? clip->FireEventsBetween(record.m_Time, record.m_PreviousTime, *this)
                                                 : clip->FireEventsBetween(record.m_PreviousTime, record.m_Time, *this);
        // A handler destroyed the clip, this animator or its game object.
        if (!walkGoesOn && Object::IDToPointer(selfID) != this)
            return;
    }
}

// Picks one of three sources for the movement: a script that handles the move message comes first,
// then the avatar's root motion if it is enabled, then curves bound to the animator's own
// transform. Runs on the main thread after the events of all animators in the pass.
void Animator::ApplyRootMotion()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = AnimatorOwnTransform(*this);
    if (gameObject == nullptr || transform == nullptr)
        return;
    const bool hasRootMotionSource = m_AvatarConstant != nullptr && dozivar::HasMotion(*m_AvatarConstant);
    // The warning appears once while m_RootMotionRefusalReported stays set, though the refusal
    // flag is cleared on each call and can be raised again by the next evaluation.
    if (m_RootMotionRefused && !m_RootMotionRefusalReported)
    {
        m_RootMotionRefusalReported = true;
        LogAt(Format("Animator '%s': the root motion of this frame is not a finite number and was not applied",
                     GetName()),
              {kRootMotionRefusedLine}, kLogModeWarning, GetInstanceID());
    }
    m_RootMotionRefused = false;
    // With such a handler present, no root motion is written here, even if m_ApplyRootMotion is
    // set; the script decides about the movement.
    if ((gameObject->GetSupportedMessages() & Ruvov::kHasOnAnimatorMove) != 0)
    {
        MessageData none;
        gameObject->SendMessageAny(kOnAnimatorMove, none);
    }
    else if (hasRootMotionSource && m_ApplyRootMotion)
    {
        // Lives on this stack frame, so receivers may use the pointer during the call and not
        // later. The gravity weight stays 0 when there is no root motion output.
        AnimatorMoveData move{m_DeltaPosition, AvatarRotation(m_AvatarMemory), 0.0f, false};
        if (m_EvaluationOutput != nullptr && m_EvaluationOutput->m_RootMotion != nullptr)
            move.gravityWeight = m_EvaluationOutput->m_RootMotion->m_GravityWeight;
        MessageData data = MessageData::Pointer(kRootMotionParameter, &move);
        gameObject->SendMessageAny(kOnAnimatorMoveBuiltin, data);
        // A receiver that moves the object itself sets consumed, and the transform is then left to
        // it. Otherwise the position is the avatar transform's absolute one, not the delta, and
        // the rotation is read back from move, so a change made by a receiver counts.
        if (!move.consumed)
        {
            const dozivar::float4 t = m_AvatarMemory != nullptr ? m_AvatarMemory->m_AvatarX.t : dozivar::float4();
            transform->SetPositionAndRotation(Vector3f(t.x, t.y, t.z), move.rotation);
        }
    }
    else if (IsBound() && HasRootTransformBindings(*m_GenericBindings))
        ApplyRootTransformValues(*m_GenericBindings, *m_EvaluationOutput->m_AnimatedValues, *transform);
    // Comes last, after any of the branches or a script has moved the transform, so that the next
    // evaluation starts from where the object really is.
    CopyTransformToAvatarX(false);
}

void Animator::SendAnimatorIK(int layer)
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    // The message is skipped when no component on the game object handles it.
    if (gameObject == nullptr || (gameObject->GetSupportedMessages() & Ruvov::kHasOnAnimatorIK) == 0)
        return;
    MessageData data = MessageData::Int(layer);
    gameObject->SendMessageAny(kOnAnimatorIK, data);
}

bool Animator::HasIKPass(std::uint32_t layer) const
{
    // The range check matters because the layer loop runs to the highest layer count among the
    // visible animators. With counts of 1 and 3 it visits layers 0 to 2, and the first animator
    // answers false for 1 and 2.
    return m_ControllerConstant != nullptr && layer < m_ControllerConstant->m_LayerCount &&
           m_ControllerConstant->m_LayerArray[layer]->m_IKPass;
}

void Animator::SetWriteFlag(bool write, bool ik)
{
    // WriteValues clears the write flag when it runs, while the IK flag stays until the next call.
    // The runtime must be bound.
    dozivar::ControllerWorkspace& workspace = *m_EvaluationWorkspace->m_ControllerWorkspace;
    workspace.m_WriteFlag = write;
    workspace.m_IKFlag = ik;
}

bool Animator::HasWriteStep() const
{
    // Float and object-reference bindings do not count, because FinishWrites applies them on the
    // main thread without a write job.
    if (m_HasTransformHierarchy)
        return (m_GenericBindings != nullptr && m_GenericBindings->m_TransformBindingCount != 0) ||
               (IsHumanoid() && m_AvatarBindings != nullptr);
    // Without a hierarchy the job's result is the skeleton pose, so a skeleton with at least one
    // node is needed.
    return m_AvatarConstant != nullptr && !m_AvatarConstant->m_AvatarSkeleton.IsNull() &&
           m_AvatarConstant->m_AvatarSkeleton->m_Count != 0;
}

std::uint32_t Animator::GetLayerCount() const { return m_ControllerConstant != nullptr ? m_ControllerConstant->m_LayerCount : 0; }

void Animator::WriteValues()
{
    dozivar::ControllerWorkspace& workspace = *m_EvaluationWorkspace->m_ControllerWorkspace;
    if (!workspace.m_WriteFlag)
        return;
    // Makes the write happen once per request. Humanoids are written in their own steps and then
    // listed again among all visible animators, where the cleared flag turns the second job into a
    // no-op.
    workspace.m_WriteFlag = false;
    if (!m_HasTransformHierarchy)
    {
        WriteSkeletonPose();
        return;
    }
    // The humanoid pose goes first, so a transform that also has a generic binding ends up with
    // the bound value.
    if (IsHumanoid() && m_AvatarBindings != nullptr && m_EvaluationOutput->m_SkeletonPose != nullptr)
        ApplySkeletonPoseToTransforms(*m_AvatarBindings, *m_EvaluationOutput->m_SkeletonPose);
    // The animator's own transform is left out, since ApplyRootMotion is what moves it.
    ApplyTransformBindingValues(*m_GenericBindings, *m_EvaluationOutput->m_AnimatedValues, AnimatorOwnTransform(*this));
}

void Animator::WriteSkeletonPose()
{
    const dozivar::AvatarConstant& avatar = *m_AvatarConstant;
    dozivar::SkeletonPose* pose = m_EvaluationOutput->m_SkeletonPose;
    const AnimatorEvaluationBindings& bindings = *m_GenericBindings->m_EvaluationBindings;
    // Leaving here or at the next check does not set m_SkeletonPoseOutputReady.
    if (avatar.m_AvatarSkeleton.IsNull() || avatar.m_AvatarSkeletonPose.IsNull() || pose == nullptr)
        return;
    const dozivar::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    const bool humanoid = dozivar::IsHumanoid(avatar);
    // Human bones keep the retargeted pose; a reverse index that does not
    // cover the skeleton cannot say which they are.
    if (bindings.m_SkeletonBindingIndices == nullptr || bindings.m_SkeletonNodeCount < skeleton.m_Count ||
        (humanoid && avatar.m_HumanSkeletonReverseIndexCount < skeleton.m_Count))
        return;
    dozivar::ValueArrayToSkeletonPose(skeleton, *avatar.m_AvatarSkeletonPose, *m_EvaluationOutput->m_AnimatedValues,
                                      bindings.m_SkeletonBindingIndices, *pose,
                                      humanoid ? avatar.m_HumanSkeletonReverseIndexArray.Get() : nullptr, 1);
    // The root node takes the avatar's transform, so that the global pose computed below starts
    // from the animator's place. This must happen while the pose is still local.
    if (!humanoid)
        pose->m_X[0] = m_AvatarMemory->m_AvatarX;
    // Source and target are the same pose: local values are replaced by global ones in place, so
    // nothing may write local values after this.
    dozivar::Skeleton::ComputeGlobalPose(skeleton, *pose, *pose);
    // FinishWrites uses the pose for the posed children only when this is set.
    m_AvatarMemory->m_SkeletonPoseOutputReady = true;
}

void Animator::FinishWrites(float passDeltaTime)
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = AnimatorOwnTransform(*this);
    // Scripts called earlier in the pass may have deactivated the object or cleared its runtime,
    // so both are tested again.
    if (gameObject == nullptr || !gameObject->IsActive() || transform == nullptr || !IsBound())
        return;
    // With a hierarchy the write job has already set the transforms, and what is left is to send
    // their changes. Without one, the global pose is now copied to the children that follow a
    // skeleton node.
    if (m_HasTransformHierarchy)
        SendBoundTransformChanges(*transform, m_GenericBindings, m_AvatarBindings);
    else if (m_AvatarBindings != nullptr && m_AvatarMemory->m_SkeletonPoseOutputReady &&
             m_EvaluationOutput->m_SkeletonPose != nullptr)
        ApplyGlobalPoseToPosedChildren(*m_AvatarBindings, *m_EvaluationOutput->m_SkeletonPose);
    ApplyFloatBindingValues(*m_GenericBindings, *m_EvaluationOutput->m_AnimatedValues);
    ApplyObjectReferenceBindingValues(*m_GenericBindings, *m_EvaluationOutput->m_AnimatedValues);
    // A pass with a delta of 0 leaves m_FirstEval as it is. SetVisible reads the flag to decide
    // whether an animator that comes into view also needs the first pass.
    if (passDeltaTime != 0.0f && m_AvatarMemory != nullptr)
        m_AvatarMemory->m_FirstEval = false;
}
