/*
 * Builds and tears down the runtime an animator controller is evaluated in, and keeps the
 * animator's place in the manager's lists in step with it. BindRuntime clears what was there,
 * creates the avatar blocks, then the controller blocks on top of them; the controller memory
 * marks the runtime as bound. Changes to the controller, a motion or the avatar only clear the
 * runtime, and EnsureRuntime builds it again on demand. The avatar root found by name matching
 * decides which transforms get bound, and a scan of the listed animators finds those that bind the
 * same ones.
 */
#include "Runtime/Animation/Animator.h"

#include "Runtime/Animation/AnimatorBoundProperties.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Animation/AnimatorTransformTable.h"
#include "Runtime/Animation/Avatar.h"
#include "Runtime/Animation/DozivarAnimation.h"
#include "Runtime/Animation/HierarchyPathHashes.h"
#include "Runtime/Animation/HumanDisplayNames.h"
#include "Runtime/Animation/RuntimeAnimatorController.h"
#include "Runtime/Animation/dozivar/animation/AnimatorMemoryRecords.h"
#include "Runtime/Animation/dozivar/animation/ControllerWorkspace.h"
#include "Runtime/Base/CRC32.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Renderers/Renderer.h"

namespace
{
constexpr TransferMetaFlags kAnimatorFlagMeta = 0x800000;
constexpr int kAnimatorRuntimeClearedEvent = 3;
constexpr int kTransformPositionBit = 0x1;
constexpr int kTransformRotationBit = 0x2;
constexpr int kTransformScaleBit = 0x8;
constexpr int kSharedTransformLine = 200;

// Returns null when the animator has no game object, so callers test the result unless they
// already know there is one.
Transform* AnimatorTransform(const Animator& animator)
{
    Ruvov::GameObject* gameObject = animator.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

dozivar::float4 ToFloat4(const Vector3f& v, float w) { return dozivar::float4(v.x, v.y, v.z, w); }
dozivar::float4 ToFloat4(const Quaternionf& q) { return dozivar::float4(q.x, q.y, q.z, q.w); }

// Candidates' scores against the avatar skeleton: with hierarchy the nodes
// matched by path below the candidate, without it its direct children
// whose name hash is a skeleton node's name ID.
int ScoreAvatarRootCandidate(Transform& candidate, const dozivar::AvatarConstant& avatar, bool hasHierarchy)
{
    const dozivar::Skeleton& skeleton = *avatar.m_AvatarSkeleton;
    if (!hasHierarchy)
    {
        int score = 0;
        for (int c = 0; c < candidate.GetChildCount(); ++c)
        {
            Transform* child = candidate.GetChild(c);
            Ruvov::GameObject* gameObject = child != nullptr ? child->GetGameObjectPtr() : nullptr;
            if (gameObject == nullptr)
                continue;
            const std::uint32_t hash = ComputeCRC32(gameObject->GetName());
            // The loop stops at the shorter of the two counts, since both describe the same nodes.
            // It does not stop at a match, so a name hash that occurs twice in the skeleton adds 2
            // for one child.
            for (std::uint32_t n = 0; n < skeleton.m_Count && n < avatar.m_SkeletonNameIDCount; ++n)
                score += avatar.m_SkeletonNameIDArray[n] == hash ? 1 : 0;
        }
        return score;
    }
    std::vector<HierarchyPathEntry> paths;
    CollectHierarchyPathHashes(candidate, CRC32Init(), paths, &avatar, kPathsBySkeleton);
    int score = 0;
    // Counting starts at entry 1 and takes only indices above 0, so neither the first entry nor a
    // match with skeleton node 0 adds to the score.
    for (std::size_t i = 1; i < paths.size(); ++i)
        score += paths[i].skeletonIndex > 0 ? 1 : 0;
    return score;
}

// Appends a parent before its children. FindAvatarRoot relies on this order: everything below a
// candidate comes after it in the list.
void CollectTransformsDepthFirst(Transform& transform, std::vector<Transform*>& out)
{
    out.push_back(&transform);
    for (int i = 0; i < transform.GetChildCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectTransformsDepthFirst(*child, out);
}
} // namespace

Animator::Animator(MemoryLabel label, ObjectCreationMode mode)
    : Behaviour(label, mode), m_Allocator(kMemAnimation), m_AvatarPlayback(label), m_AvatarUserNode(this),
      m_ControllerUserNode(this)
{
}

Animator::~Animator()
{
    ClearRuntime();
    ReleaseRenderers();
    m_AvatarUserNode.Clear();
    m_ControllerUserNode.Clear();
}

void Animator::RegisterClass() { RegisterObjectClass<Animator>("Animator", false); }

void Animator::InitializeClass()
{
    using Ruvov::GameObject;
    GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<Animator*>(receiver)->TransformChanged(data.GetInt()); },
        kIntParameter);
    // One handler serves three messages: a changed controller, motion or avatar may invalidate
    // pointers and array sizes held by the runtime, so all of it is dropped. Nothing is rebuilt
    // here.
    const auto clear = [](Object* receiver, int, MessageData&) { static_cast<Animator*>(receiver)->ClearRuntime(); };
    GameObject::RegisterMessageHandler(kClassID, kOnDidModifyAnimatorController, clear, kNoParameter);
    GameObject::RegisterMessageHandler(kClassID, kOnDidModifyMotion, clear, kNoParameter);
    GameObject::RegisterMessageHandler(kClassID, kOnDidModifyAvatar, clear, kNoParameter);
    GameObject::RegisterMessageHandler(
        kClassID, kOnDidAddComponent,
        [](Object* receiver, int, MessageData& data) {
            // The message arrives for any added component; only a renderer can change what the
            // animator is culled by.
            auto* added = data.GetPointer<Object>();
            if (added != nullptr && added->Is<Renderer>())
                static_cast<Animator*>(receiver)->InitRendererCulling();
        },
        Ruvov::Component::kClassID);
    InitializeAnimatorManager();
    InitializeDozivarAnimation();
    BuildHumanDisplayNames();
}

void Animator::CleanupClass()
{
    CleanupDozivarAnimation();
    CleanupAnimatorManager();
    DestroyHumanDisplayNames();
}

// One template serves reading and writing, so the order of the fields and the place of Align
// define the binary layout. Moving a field would make existing data read into the wrong members.
template<class TransferFunction> void Animator::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Avatar, "m_Avatar");
    transfer.Transfer(m_Controller, "m_Controller");
    transfer.Transfer(m_CullingMode, "m_CullingMode");
    transfer.Transfer(m_UpdateMode, "m_UpdateMode");
    transfer.Transfer(m_ApplyRootMotion, "m_ApplyRootMotion", kAnimatorFlagMeta);
    transfer.Align();
    transfer.Transfer(m_HasTransformHierarchy, "m_HasTransformHierarchy", kAnimatorFlagMeta);
    transfer.Transfer(m_AllowConstantClipSamplingOptimization, "m_AllowConstantClipSamplingOptimization");
}

void Animator::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Animator::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void Animator::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void Animator::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void Animator::Reset()
{
    Super::Reset();
    m_CullingMode = kCullAlwaysAnimate;
    m_UpdateMode = kUpdateNormal;
    m_ApplyRootMotion = true;
    m_HasTransformHierarchy = true;
}

void Animator::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // Loading may have changed m_UpdateMode while the animator is still in the list of the old
    // mode. Example: listed at frame index 4 and switched to kUpdateFixedStep,
    // m_FixedUpdateListIndex is still -1, so the animator is removed here and
    // UpdateManagerMembership below can list it again.
    const bool inMatchingList = m_UpdateMode == kUpdateFixedStep ? m_FixedUpdateListIndex != -1 : m_UpdateListIndex != -1;
    if (!inMatchingList)
        RemoveFromManager();
    BindRuntime();
    InitRendererCulling();
    UpdateManagerMembership();
}

void Animator::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    ClearRuntime();
    ReleaseRenderers();
}

// Asks for a controller on top of the usual enabled and active conditions, as there is nothing to
// evaluate without one. An animator turned away for that reason is listed later by
// UpdateManagerMembership, once a controller is set.
void Animator::AddToManager()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (!GetEnabled() || gameObject == nullptr || !gameObject->IsActive() || !HasController())
        return;
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->AddAnimator(*this);
}

void Animator::RemoveFromManager()
{
    if (AnimatorManager* manager = GetAnimatorManager())
        manager->RemoveAnimator(*this);
}

void Animator::UpdateManagerMembership()
{
    // IsAddedToManager is the behaviour's own state, while the two indices tell whether the
    // manager really lists the animator. They differ for an animator without a controller, and
    // this method brings the indices in line.
    const bool shouldBeListed = HasController() && IsAddedToManager();
    const bool listed = m_UpdateListIndex != -1 || m_FixedUpdateListIndex != -1;
    if (shouldBeListed && !listed)
        AddToManager();
    else if (!shouldBeListed && listed)
        RemoveFromManager();
}

Avatar* Animator::GetAvatar() const { return m_Avatar; }

RuntimeAnimatorController* Animator::GetRuntimeAnimatorController() const { return m_Controller; }

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorController* controller)
{
    // Compares instance IDs, with 0 standing for null, so assigning the controller already in use
    // keeps the runtime and its current state.
    if (m_Controller.GetInstanceID() == (controller != nullptr ? controller->GetInstanceID() : 0))
        return;
    m_Controller = PPtr<RuntimeAnimatorController>(controller);
    // Only clears: the new controller is bound by the next call that needs the runtime. The
    // membership update follows because going from null to a controller, or back, changes whether
    // the animator belongs in a list.
    ClearRuntime();
    UpdateManagerMembership();
}

// Avatar memory alone is not enough, since an animator without a controller has that too.
// Controller memory exists only after every other controller block was created.
bool Animator::IsBound() const { return m_AvatarMemory != nullptr && !m_AvatarMemory->m_ControllerMemory.IsNull(); }

// Can still return false after trying: with an inactive game object, without a controller, or when
// a block could not be created. Callers must check the result before using the runtime.
bool Animator::EnsureRuntime()
{
    if (IsBound())
        return true;
    BindRuntime();
    return IsBound();
}

// Needs only the avatar half, so it tests the avatar memory instead of IsBound and also works
// without a controller. The result is null if binding was not possible. A constant the animator
// made itself is destroyed by ClearRuntime, so the pointer must not be kept beyond that.
const dozivar::AvatarConstant* Animator::GetBoundAvatarConstant()
{
    if (m_AvatarMemory == nullptr)
        BindRuntime();
    return m_AvatarConstant;
}

const dozivar::SkeletonPose* Animator::GetSkeletonPoseOutput() const
{
    if (m_AvatarConstant == nullptr || m_AvatarMemory == nullptr || !m_AvatarMemory->m_SkeletonPoseOutputReady ||
        m_EvaluationOutput == nullptr)
        return nullptr;
    return m_EvaluationOutput->m_SkeletonPose;
}

bool Animator::IsHumanoid() const { return m_AvatarConstant != nullptr && dozivar::IsHumanoid(*m_AvatarConstant); }

void Animator::BindRuntime()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    // Returns before ClearRuntime, so a call on an inactive object leaves an existing runtime as
    // it is.
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    ClearRuntime();
    const dozivar::AvatarConstant* avatarConstant = nullptr;
    if (Avatar* avatar = m_Avatar)
    {
        avatarConstant = avatar->GetAsset();
        // The node links this animator to the avatar's users for as long as the runtime points
        // into the avatar's asset; ClearRuntime unlinks it. The controller's node below works the
        // same way.
        avatar->GetObjectUsers().AddUser(m_AvatarUserNode);
    }
    CreateAvatarRuntime(avatarConstant);
    RuntimeAnimatorController* controller = m_Controller;
    // Without a controller the avatar half stays in place, which serves GetBoundAvatarConstant and
    // IsHumanoid, while IsBound remains false.
    if (controller == nullptr)
        return;
    controller->GetObjectUsers().AddUser(m_ControllerUserNode);
    const dozivar::ControllerConstant* constant = controller->GetAsset();
    if (ControllerBindingSet* bindings = controller->GetAnimationSetBindings(); bindings != nullptr && constant != nullptr)
        CreateControllerRuntime(constant, bindings);
}

void Animator::CreateAvatarRuntime(const dozivar::AvatarConstant* constant)
{
    // With no avatar asset, an empty constant stands in so that the blocks below always have one
    // to be created from. It comes from this animator's allocator, and the flag tells ClearRuntime
    // to destroy it; an avatar's own constant must never be freed here.
    if (constant == nullptr)
    {
        constant = dozivar::CreateAvatarConstant(nullptr, nullptr, nullptr, nullptr, nullptr, -1, dozivar::xform(), m_Allocator);
        m_OwnsAvatarConstant = true;
    }
    m_AvatarConstant = constant;
    m_AvatarMemory = dozivar::CreateAvatarMemory(*constant, m_Allocator);
    m_EvaluationInput = dozivar::CreateEvaluationInput(*constant, m_Allocator);
    m_EvaluationWorkspace = dozivar::CreateEvaluationWorkspace(*constant, m_Allocator);
    m_EvaluationOutput = dozivar::CreateEvaluationOutput(*constant, m_HasTransformHierarchy, m_Allocator);
    // FindAvatarRoot reads m_AvatarConstant and m_OwnsAvatarConstant, so both have to be set
    // before this call.
    Transform& root = FindAvatarRoot();
    m_AvatarBindings = m_HasTransformHierarchy ? CreateSkeletonTransformTable(root, constant, m_Allocator)
                                               : CreatePosedChildTable(root, constant, m_Allocator);
    // Seeds the avatar's transform from the scene; from then on, once bound, TransformChanged
    // refreshes just the parts that change.
    CopyTransformToAvatarX(true);
}

// Every early return leaves the controller memory null, so a partly built runtime never counts as
// bound. The blocks created up to that point stay in their members, and ClearRuntime frees them.
void Animator::CreateControllerRuntime(const dozivar::ControllerConstant* constant, ControllerBindingSet* bindings)
{
    if (m_AvatarMemory == nullptr || m_EvaluationInput == nullptr || m_EvaluationOutput == nullptr ||
        m_EvaluationWorkspace == nullptr || bindings->m_AnimationSet == nullptr)
        return;
    m_ControllerConstant = constant;
    m_AnimationSetBindings = bindings;
    Transform& root = FindAvatarRoot();
    m_GenericBindings = m_HasTransformHierarchy
                            ? BindAnimatorProperties(*bindings, root, m_AvatarConstant, constant,
                                                     m_AllowConstantClipSamplingOptimization, m_Allocator)
                            : BindAnimatorPropertiesWithoutHierarchy(*bindings, root, m_AvatarConstant, constant,
                                                                     m_AllowConstantClipSamplingOptimization, m_Allocator);
    if (m_GenericBindings == nullptr || m_GenericBindings->m_EvaluationBindings == nullptr)
        return;
    // The workspace, the animated values and the controller memory are all created from this one
    // value layout, taken from the bindings. They must agree on it, because values are addressed
    // by position in these arrays.
    const dozivar::ValueArrayConstant* values = m_GenericBindings->m_EvaluationBindings->m_ValuesConstant;
    const dozivar::AnimationSet& set = *bindings->m_AnimationSet;
    m_ClipMemories = dozivar::CreateClipMemorySet(set, m_GenericBindings->m_ConstantTailSkipped, m_Allocator);
    m_EvaluationWorkspace->m_ControllerWorkspace =
        dozivar::CreateControllerWorkspace(*constant, *m_AvatarConstant, set, values, m_Allocator);
    m_EvaluationOutput->m_AnimatedValues = dozivar::CreateValueArray(values, m_Allocator);
    // One goto request per layer, constructed in place in the allocated storage. A null array
    // counts as a failure only if there are layers: with m_LayerCount 0 the check below lets it
    // pass.
    m_EvaluationInput->m_GotoStateInfos = m_Allocator.AllocateArray<dozivar::GotoStateInfo>(constant->m_LayerCount);
    for (std::uint32_t i = 0; m_EvaluationInput->m_GotoStateInfos != nullptr && i < constant->m_LayerCount; ++i)
        new (&m_EvaluationInput->m_GotoStateInfos[i]) dozivar::GotoStateInfo();
    // The controller memory goes in last: it is what makes the runtime bound.
    if (m_ClipMemories == nullptr || m_EvaluationWorkspace->m_ControllerWorkspace == nullptr ||
        m_EvaluationOutput->m_AnimatedValues == nullptr ||
        (constant->m_LayerCount != 0 && m_EvaluationInput->m_GotoStateInfos == nullptr))
        return;
    m_AvatarMemory->m_ControllerMemory = dozivar::CreateControllerMemory(*constant, *m_AvatarConstant, values, m_Allocator);
    // Runs after the bindings exist, because it compares their target transforms with those of the
    // other animators.
    FindAnimatorsSharingTransforms();
    // A value the controller evaluation leaves untouched keeps the target's own.
    if (m_GenericBindings->m_EvaluationBindings->m_DefaultValues != nullptr)
        dozivar::ValueArrayCopy(*m_GenericBindings->m_EvaluationBindings->m_DefaultValues, *m_EvaluationOutput->m_AnimatedValues);
}

// Frees and resets the whole runtime; also used before each rebind, on deactivation and on
// destruction. Members are set to null afterwards, so a second call finds nothing left to free.
void Animator::ClearRuntime()
{
    // The event goes out first, while the runtime still exists, so listeners can let go of
    // pointers into it. It is raised even if nothing was bound.
    InvokeEvent(kAnimatorRuntimeClearedEvent);
    dozivar::DestroyClipMemorySet(m_ClipMemories, m_Allocator);
    DestroyAnimatorBoundProperties(m_GenericBindings, m_Allocator);
    DestroyAnimatorTransformTable(m_AvatarBindings, m_Allocator);
    // The controller workspace is reached through the evaluation workspace, and the controller
    // memory through the avatar memory, so each inner block has to go before the outer one that
    // holds its pointer.
    if (m_EvaluationWorkspace != nullptr)
        dozivar::DestroyControllerWorkspace(m_EvaluationWorkspace->m_ControllerWorkspace, m_Allocator);
    dozivar::DestroyEvaluationOutput(m_EvaluationOutput, m_Allocator);
    dozivar::DestroyEvaluationInput(m_EvaluationInput, m_Allocator);
    if (m_AvatarMemory != nullptr && !m_AvatarMemory->m_ControllerMemory.IsNull())
        dozivar::DestroyControllerMemory(m_AvatarMemory->m_ControllerMemory.Get(), m_Allocator);
    dozivar::DestroyAvatarMemory(m_AvatarMemory, m_Allocator);
    dozivar::DestroyEvaluationWorkspace(m_EvaluationWorkspace, m_Allocator);
    // The constant is freed after the blocks that were created from it. The cast is limited to a
    // constant this animator allocated itself.
    if (m_OwnsAvatarConstant)
        dozivar::DestroyAvatarConstant(const_cast<dozivar::AvatarConstant*>(m_AvatarConstant), m_Allocator);
    m_OwnsAvatarConstant = false;
    m_AvatarConstant = nullptr;
    m_EvaluationInput = nullptr;
    m_EvaluationOutput = nullptr;
    m_AvatarMemory = nullptr;
    m_EvaluationWorkspace = nullptr;
    m_ControllerConstant = nullptr;
    m_ClipMemories = nullptr;
    m_GenericBindings = nullptr;
    m_AvatarBindings = nullptr;
    m_AnimationSetBindings = nullptr;
    m_SharesTransforms = false;
    m_AvatarUserNode.Clear();
    m_ControllerUserNode.Clear();
}

bool Animator::WritesAnyTransformOf(const Animator& other) const
{
    if (m_GenericBindings == nullptr || other.m_GenericBindings == nullptr)
        return false;
    // Each animator writes its own transform on the main thread; only the
    // others are written by its job.
    const Object* own = AnimatorTransform(*this);
    const Object* theirOwn = AnimatorTransform(other);
    const AnimatorBoundProperties& mine = *m_GenericBindings;
    const AnimatorBoundProperties& theirs = *other.m_GenericBindings;
    // Tests every pair of bindings until one matches. Example: this animator binds its own
    // transform A and a bone B, the other binds A and B; A is skipped, B is found, and the result
    // is true. If they had only A in common, it would be false.
    for (std::uint32_t i = 0; i < mine.m_TransformBindingCount; ++i)
    {
        const Object* target = mine.m_TransformBindings[i].targetObject;
        if (target == nullptr || target == own || target == theirOwn)
            continue;
        for (std::uint32_t j = 0; j < theirs.m_TransformBindingCount; ++j)
            if (theirs.m_TransformBindings[j].targetObject == target)
                return true;
    }
    return false;
}

// Write jobs of two animators that share a transform would race; such
// animators are found when one binds and write one after the other.
void Animator::FindAnimatorsSharingTransforms()
{
    AnimatorManager* manager = GetAnimatorManager();
    if (manager == nullptr || m_GenericBindings == nullptr || m_GenericBindings->m_TransformBindingCount == 0)
        return;
    // Both lists are scanned, since a frame animator and a fixed-step one can bind the same
    // transform. Unbound animators are passed over; they run this scan themselves when they bind.
    for (const std::vector<Animator*>* list : {&manager->GetFrameList(), &manager->GetFixedStepList()})
        for (Animator* other : *list)
        {
            if (other == this || !other->IsBound() || !WritesAnyTransformOf(*other))
                continue;
            // Both sides are marked, because the other animator bound earlier and will not look
            // again until its next bind.
            m_SharesTransforms = true;
            other->m_SharesTransforms = true;
            // ClearRuntime leaves this flag alone, so the warning appears once per animator and
            // not after every rebind. The scan goes on after it to mark further partners.
            if (!m_SharingReported)
            {
                m_SharingReported = true;
                LogAt(Format("Animator '%s' and animator '%s' animate the same transform; their writes run one after "
                             "the other on the main thread.",
                             GetName(), other->GetName()),
                      {kSharedTransformLine}, kLogModeWarning, GetInstanceID());
            }
        }
}

// Picks the transform at or below the animator whose descendants match the avatar skeleton best,
// which lets the skeleton sit deeper than the animator itself. The animator's own transform is
// used if there is no avatar skeleton to compare with. The game object must exist; BindRuntime has
// checked that before any call gets here.
Transform& Animator::FindAvatarRoot()
{
    Transform& own = *AnimatorTransform(*this);
    const dozivar::AvatarConstant* avatar = m_AvatarConstant;
    if (avatar == nullptr || m_OwnsAvatarConstant || avatar->m_AvatarSkeleton.IsNull())
        return own;
    std::vector<Transform*> candidates;
    candidates.reserve(2 * std::size_t(avatar->m_AvatarSkeleton->m_Count));
    CollectTransformsDepthFirst(own, candidates);
    Transform* best = &own;
    int bestScore = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i)
    {
        const int score = ScoreAvatarRootCandidate(*candidates[i], *avatar, m_HasTransformHierarchy);
        // Only a strictly higher score replaces the best, so on a tie the candidate visited first
        // wins, and if nothing matches the animator's own transform stays.
        if (score > bestScore)
        {
            bestScore = score;
            best = candidates[i];
        }
        // Parents come first in the list, so a later candidate has fewer transforms below it than
        // there are entries left, and at one point per transform it cannot win any more. Example:
        // with 10 candidates and a best score of 6, the search ends at i = 3, where 10 - 3 - 1 = 6
        // entries remain.
        if (std::size_t(bestScore) >= candidates.size() - i - 1)
            break;
    }
    return *best;
}

// Needs only the avatar memory, so it can run while the runtime is still being built, before
// IsBound becomes true. The fourth component is 0 for the position and 1 for the scale.
void Animator::CopyTransformToAvatarX(bool withScale)
{
    Transform* transform = AnimatorTransform(*this);
    if (transform == nullptr || m_AvatarMemory == nullptr)
        return;
    m_AvatarMemory->m_AvatarX.t = ToFloat4(transform->GetPosition(), 0.0f);
    m_AvatarMemory->m_AvatarX.q = ToFloat4(transform->GetRotation());
    if (withScale)
        m_AvatarMemory->m_AvatarX.s = ToFloat4(transform->GetWorldScaleLossy(), 1.0f);
}

// Copies only the parts named in the mask, so the others keep their value in the avatar memory.
// Example: mask 0x9 is position (0x1) plus scale (0x8), so t and s are refreshed and q stays.
// While unbound it does nothing, as the next bind copies all three.
void Animator::TransformChanged(int mask)
{
    Transform* transform = AnimatorTransform(*this);
    if (!IsBound() || transform == nullptr)
        return;
    dozivar::xform& x = m_AvatarMemory->m_AvatarX;
    if ((mask & kTransformPositionBit) != 0)
        x.t = ToFloat4(transform->GetPosition(), 0.0f);
    if ((mask & kTransformRotationBit) != 0)
        x.q = ToFloat4(transform->GetRotation());
    if ((mask & kTransformScaleBit) != 0)
        x.s = ToFloat4(transform->GetWorldScaleLossy(), 1.0f);
}
