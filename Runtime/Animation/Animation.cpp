/*
 * Turns the clip list into playback states and decides when the component runs in the animation
 * updater. States are built lazily: GetState and FindStateForClip call MakeStatesFromClips, which
 * also joins the updater, because a component without states is refused there. With culling by
 * renderers, the renderers below the game object send events to OnRendererEvent, which updates
 * m_Visible and has AddToManager test membership again. The renderers hold a raw pointer to the
 * component and the component holds raw pointers to them, so each watch must be removed before
 * either side goes away.
 */
#include "Runtime/Animation/Animation.h"

#include "Runtime/Animation/AnimationClip.h"
#include "Runtime/Animation/AnimationUpdater.h"
#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/FieldRenames.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Time/TimeManager.h"

#include <cstring>

namespace
{
constexpr int kNotLegacyClipLine = 1998;
constexpr TransferMetaFlags kHideInEditorMeta = 0x800;
constexpr int kRendererBecameVisible = 0;
constexpr int kRendererBecameInvisible = 1;
constexpr int kRendererWillBeDestroyed = 2;
constexpr int kAwakePlaysDefaultClip = kDidLoadFromDisk | kInstantiateOrCreateFromCodeAwakeFromLoad | kActivateAwakeFromLoad;

// Depth-first walk that starts with the transform's own game object. QueryComponent yields one
// component, so each game object adds at most one renderer. Results are appended, so the caller
// must clear the vector first.
void CollectRenderersBelow(Transform& transform, std::vector<Renderer*>& out)
{
    if (Ruvov::GameObject* gameObject = transform.GetGameObjectPtr())
        if (auto* renderer = static_cast<Renderer*>(gameObject->QueryComponent(Renderer::kClassID)))
            out.push_back(renderer);
    for (int i = 0; i < transform.GetChildCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectRenderersBelow(*child, out);
}
} // namespace

Animation::Animation(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}

Animation::~Animation()
{
    if (m_DestroyedDuringUpdate != nullptr)
        *m_DestroyedDuringUpdate = true;
    // The renderers hold this component as callback data and would call into freed memory if the
    // events stayed registered.
    UnwatchRenderers();
    // Queue entries only borrow their states; m_States owns them, so they are deleted once,
    // through the list.
    m_Queue.clear();
    for (AnimationState* state : m_States)
        delete state;
    m_States.clear();
    m_BoundProperties.clear();
    m_UpdaterLink.Unlink();
}

void Animation::RegisterClass() { RegisterObjectClass<Animation>("Animation", false); }

void Animation::InitializeClass()
{
    AnimationClip::SetClipModifiedHook(&AnimationState::OnClipModified);
    InitializeAnimationUpdater();
    RegisterFieldRename("Animation", "m_PlayFixedFrameRate", "m_AnimatePhysics");
    RegisterFieldRename("Animation", "m_AnimateIfVisible", "m_AnimateOnlyIfVisible");
}

void Animation::CleanupClass()
{
    AnimationClip::SetClipModifiedHook(nullptr);
    CleanupAnimationUpdater();
}

template<class TransferFunction> void Animation::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(3);
    transfer.Transfer(m_Animation, "m_Animation", kHideInEditorMeta);
    transfer.Transfer(m_Animations, "m_Animations", kHideInEditorMeta);
    transfer.Transfer(m_WrapMode, "m_WrapMode");
    transfer.Transfer(m_PlayAutomatically, "m_PlayAutomatically", kHideInEditorMeta);
    transfer.Transfer(m_AnimatePhysics, "m_AnimatePhysics");
    // The two bools before this leave the stream off a four-byte boundary; the padding is part of
    // the stored layout and must stay between them and the int.
    transfer.Align();
    transfer.Transfer(m_CullingType, "m_CullingType");
    // Stored values 2 and 3 are folded into culling by renderers. Left as they are, they would
    // match neither culling type: no renderers would be collected, m_Visible would stay false and
    // AddToManager would keep the component out.
    if constexpr (TransferFunction::IsReading())
        if (m_CullingType == 2 || m_CullingType == 3)
            m_CullingType = kCullingBasedOnRenderers;
}

void Animation::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Animation::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void Animation::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void Animation::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void Animation::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A load may have changed the culling type, so the old watch is dropped before the new type is
    // looked at. With no states yet, collecting is left to MakeStatesFromClips.
    UnwatchRenderers();
    if (m_CullingType == kCullingBasedOnRenderers && !m_States.empty())
        CollectCullingRenderers();
    if (m_PlayAutomatically && (int(mode) & kAwakePlaysDefaultClip) != 0 && IsGameObjectActive() && IsWorldPlaying())
        PlayDefaultClip(kStopAll);
}

// Operation 1 keeps the states, queue and bindings as they are; other operations stop playback and
// drop the bindings.
void Animation::Deactivate(DeactivateOperation operation)
{
    if (operation != 1)
    {
        StopAllStates();
        if (!m_BoundProperties.empty())
            DropBindings();
    }
    Super::Deactivate(operation);
}

void Animation::DropBindings()
{
    m_BoundProperties.clear();
    m_AffectedTransforms.clear();
    // The dirty bit tells the now empty binding list apart from one that was bound and found
    // nothing.
    m_DirtyMask |= kRebindDirty;
}

void Animation::AddToManager()
{
    // Unlinking first lets one call join, leave or move between frame and physics updates. A
    // component culled by renderers with m_Visible false, for example, is unlinked here and then
    // fails the test below, so it stays out.
    m_UpdaterLink.Unlink();
    AnimationUpdater* updater = GetAnimationUpdater();
    if (updater == nullptr || !GetEnabled() || !(m_Visible || m_CullingType == kCullingAlwaysAnimate) ||
        !IsGameObjectActive() || m_States.empty())
        return;
    updater->Add(*this, m_AnimatePhysics);
}

void Animation::RemoveFromManager() { m_UpdaterLink.Unlink(); }

void Animation::MakeStatesFromClips()
{
    // Does nothing once a state exists, so callers may run it before each lookup. Null and
    // non-legacy clips get no state; if the list holds nothing else, the next call walks it again.
    if (!m_States.empty() || m_Animations.empty())
        return;
    const double now = GetTimeManager().GetCurTime();
    for (const PPtr<AnimationClip>& reference : m_Animations)
    {
        AnimationClip* clip = reference;
        if (clip == nullptr)
            continue;
        if (clip->GetAnimationType() != AnimationClip::kLegacy)
        {
            LogAt(Format("The AnimationClip '%s' used by the Animation component '%s' must be marked as Legacy.", clip->GetName(),
                         GetName()),
                  {kNotLegacyClipLine}, kLogModeWarning, clip->GetInstanceID());
            continue;
        }
        auto* state = new AnimationState();
        m_States.push_back(state);
        // The clip's own wrap mode wins; zero means it has none and the component's mode applies.
        state->Init(clip->GetName(), clip, now, clip->GetWrapMode() != 0 ? clip->GetWrapMode() : m_WrapMode, false);
    }
    if (m_CullingType == kCullingBasedOnRenderers)
        CollectCullingRenderers();
    m_DirtyMask |= kRebindDirty | kSortDirty;
    AddToManager();
}

// Exact, case-sensitive match on length and bytes. With duplicate names, the first state in the
// current list order is returned.
AnimationState* Animation::GetState(const char* name)
{
    MakeStatesFromClips();
    const std::size_t length = std::strlen(name);
    for (AnimationState* state : m_States)
        if (state->GetName().size() == length && std::memcmp(state->GetName().data(), name, length) == 0)
            return state;
    return nullptr;
}

AnimationState* Animation::FindStateForClip(AnimationClip* clip)
{
    MakeStatesFromClips();
    for (AnimationState* state : m_States)
        if (state->GetClip() == clip)
            return state;
    return nullptr;
}

void Animation::StopAllStates()
{
    for (AnimationState* state : m_States)
        state->Stop();
    m_Queue.clear();
}

bool Animation::IsInStateList(const AnimationState& state) const
{
    for (const AnimationState* candidate : m_States)
        if (candidate == &state)
            return true;
    return false;
}

void Animation::UnwatchRenderers()
{
    for (Renderer* renderer : m_ContainedRenderers)
        renderer->RemoveEvent(&Animation::OnRendererEvent, this);
    m_ContainedRenderers.clear();
}

void Animation::CollectCullingRenderers()
{
    // Collecting appends to m_ContainedRenderers, so the old list must be emptied first, or a
    // renderer would be listed and registered twice.
    UnwatchRenderers();
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform != nullptr)
        CollectRenderersBelow(*transform, m_ContainedRenderers);
    for (Renderer* renderer : m_ContainedRenderers)
        renderer->AddEvent(&Animation::OnRendererEvent, this);
    RefreshVisibility();
}

// One visible renderer is enough. An empty list gives false, so a component culled by renderers
// with none below it stays out of the updater.
void Animation::RefreshVisibility()
{
    bool visible = false;
    for (Renderer* renderer : m_ContainedRenderers)
        visible = visible || renderer->IsVisibleInScene();
    SetRenderersVisible(visible);
}

void Animation::SetRenderersVisible(bool visible)
{
    m_Visible = visible;
    if (!IsWorldPlaying())
        return;
    // Must be read before AddToManager, which unlinks and may link again. Only a real entry into
    // the updater triggers the immediate update, which brings the states to the current time
    // instead of leaving the old pose until the next run.
    const bool wasInUpdater = IsInUpdater();
    AddToManager();
    if (IsInUpdater() && !wasInUpdater)
        UpdateStates(GetTimeManager().GetCurTime());
}

// A renderer that became visible settles the answer alone, while one that became invisible needs a
// look at all the others.
void Animation::OnRendererEvent(void* userData, Object* sender, int eventKind)
{
    auto& animation = *static_cast<Animation*>(userData);
    if (eventKind == kRendererBecameVisible)
        animation.SetRenderersVisible(true);
    else if (eventKind == kRendererBecameInvisible)
        animation.RefreshVisibility();
    else if (eventKind == kRendererWillBeDestroyed)
    {
        std::vector<Renderer*>& renderers = animation.m_ContainedRenderers;
        for (std::size_t i = 0; i < renderers.size(); ++i)
            if (static_cast<Object*>(renderers[i]) == sender)
            {
                // The order of the list has no meaning, so the last entry fills the gap.
                renderers[i] = renderers.back();
                renderers.pop_back();
                break;
            }
    }
}
