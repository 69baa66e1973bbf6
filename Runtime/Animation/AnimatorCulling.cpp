// Culling by renderers: an animator in culling mode 1 watches the first
// renderer of every game object below it and counts as visible while any
// of them is.
#include "Runtime/Animation/Animator.h"
#include "Runtime/Animation/AnimatorManager.h"
#include "Runtime/Core/Objects/ManagerContext.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Time/TimeManager.h"

#include <algorithm>

namespace
{
// The values of eventKind that OnRendererEvent tells apart.
constexpr int kAnimatorRendererBecameVisible = 0;
constexpr int kAnimatorRendererBecameInvisible = 1;
constexpr int kAnimatorRendererDestroyed = 2;
} // namespace

void Animator::InitRendererCulling()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive())
        return;
    // Drops the earlier registrations before collecting again, so that no renderer calls back
    // twice. An inactive game object has already returned and keeps its list.
    ReleaseRenderers();
    if (m_CullingMode != kCullBasedOnRenderers)
    {
        // Set directly and not through SetVisible, so that this setup does not start an
        // evaluation.
        m_Visible = true;
        return;
    }
    if (Transform* transform = gameObject->GetTransform())
        CollectRenderers(*transform);
    // With no renderer no event could report a change, so the animator starts hidden. Otherwise
    // m_Visible keeps its value here until an event changes it.
    if (m_Renderers.empty())
        m_Visible = false;
}

void Animator::CollectRenderers(Transform& transform)
{
    if (Ruvov::GameObject* gameObject = transform.GetGameObjectPtr())
        if (auto* renderer = static_cast<Renderer*>(gameObject->QueryComponent(Renderer::kClassID)))
        {
            m_Renderers.push_back(renderer);
            renderer->AddEvent(&Animator::OnRendererEvent, this);
        }
    for (int i = 0; i < transform.GetChildCount(); ++i)
        if (Transform* child = transform.GetChild(i))
            CollectRenderers(*child);
}

void Animator::ReleaseRenderers()
{
    // The function and user data must be the same pair that CollectRenderers registered.
    for (Renderer* renderer : m_Renderers)
        renderer->RemoveEvent(&Animator::OnRendererEvent, this);
    m_Renderers.clear();
    m_Renderers.shrink_to_fit();
}

bool Animator::IsAnyRendererVisible() const
{
    // False for an empty list.
    return std::any_of(m_Renderers.begin(), m_Renderers.end(), [](const Renderer* r) { return r->IsVisibleInScene(); });
}

void Animator::OnRendererEvent(void* userData, Object* sender, int eventKind)
{
    auto& animator = *static_cast<Animator*>(userData);
    // One visible renderer is enough, so this case needs no scan. When one goes invisible the
    // others decide: with two visible and one leaving, the scan finds the second and the animator
    // stays visible.
    if (eventKind == kAnimatorRendererBecameVisible)
        animator.SetVisible(true);
    else if (eventKind == kAnimatorRendererBecameInvisible)
        animator.SetVisible(animator.IsAnyRendererVisible());
    else if (eventKind == kAnimatorRendererDestroyed)
    {
        std::vector<Renderer*>& renderers = animator.m_Renderers;
        for (std::size_t i = 0; i < renderers.size(); ++i)
            if (static_cast<Object*>(renderers[i]) == sender)
            {
                // Order in the list has no meaning, so the last entry fills the gap. The entry
                // goes before the visibility check below, which would otherwise ask the renderer
                // being destroyed.
                renderers[i] = renderers.back();
                renderers.pop_back();
                break;
            }
        animator.SetVisible(animator.IsAnyRendererVisible());
    }
}

void Animator::SetVisible(bool visible)
{
    // Taken before m_Visible is overwritten; a repeated "visible" does no further work.
    const bool becameVisible = !m_Visible && visible;
    m_Visible = visible;
    if (!becameVisible || !IsWorldPlaying())
        return;
    const TimeManager& time = GetTimeManager();
    // An index of -1 means not in that list. An animator in neither list gets no passes and is not
    // evaluated here either.
    const bool listed = m_UpdateListIndex != -1 || m_FixedUpdateListIndex != -1;
    AnimatorManager* manager = GetAnimatorManager();
    if (time.GetDeltaTime() == 0.0f || !listed || manager == nullptr || !EnsureRuntime())
        return;
    // Evaluated at once so that it shows its current pose in this frame;
    // the first pass only for an animator never evaluated before.
    const bool neverEvaluated = GetAvatarMemory()->m_FirstEval;
    // Set after the old value was saved above. FinishWrites clears it again, as the delta time is
    // not zero here.
    GetAvatarMemory()->m_FirstEval = true;
    GetAvatarMemory()->m_SkeletonPoseOutputReady = false;
    Animator* self = this;
    manager->EvaluateAnimators(&self, 1, time.GetDeltaTime(), neverEvaluated, true, 0.0f);
}
