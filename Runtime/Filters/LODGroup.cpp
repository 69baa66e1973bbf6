/*
 * Connects a group's levels of detail with the LOD group manager and the renderer scene.
 * Registering obtains an index from the manager, claims the listed renderers and marks their scene
 * nodes with that index and a bit for each level; unregistering takes this back. Transform changes
 * update only the manager's entry. The class setup creates the manager and installs the hooks
 * through which other modules reach it, and the class cleanup removes both.
 */
#include "Runtime/Filters/LODGroup.h"

#include "Runtime/Base/Log.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Filters/LODGroupManager.h"
#include "Runtime/Camera/Camera.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Renderers/Renderer.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Settings/SettingsServices.h"

#include <algorithm>
#include <cmath>

namespace
{

Renderer* Resolve(int instanceID) { return PPtr<Renderer>(instanceID); }

// The LOD level mask the scene holds for the renderer's node; 0 without one.
std::uint32_t SceneLODMaskOf(const Renderer& renderer)
{
    RendererScene* scene = GetRendererScenePtr();
    const SceneHandle handle = renderer.GetSceneHandle();
    return scene != nullptr && scene->IsInside(handle) ? scene->GetNode(handle).lodMask : 0;
}

// Stores group and mask in the renderer's scene node, when it has one.
void SetSceneLOD(const Renderer& renderer, int group, std::uint32_t mask)
{
    if (RendererScene* scene = GetRendererScenePtr())
        scene->SetNodeLOD(renderer.GetSceneHandle(), group, mask);
}

// Gives an empty name without a game object, so that a warning can still be put together.
std::string NameOf(const Ruvov::Component& component)
{
    Ruvov::GameObject* gameObject = component.GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetName() : "";
}
} // namespace

// Defined here because the header only forward-declares Renderer.
template<class TransferFunction> void LODRenderer::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(renderer, "renderer");
}

LODGroup::~LODGroup() = default;

void LODGroup::RegisterClass() { RegisterObjectClass<LODGroup>("LODGroup", false); }

void LODGroup::InitializeClass()
{
    CreateLODGroupManager();
    EngineHooks& hooks = GetEngineHooks();
    hooks.lodInfo = [](const Renderer& renderer, int& index, int& mask) {
        // The caller must make sure that the renderer belongs to a group, since the result of
        // GetLODGroup is used directly.
        renderer.GetLODGroup()->GetLODGroupIndexAndMask(renderer, index, mask);
    };
    hooks.lodMasks = [](const LODParameters& camera, std::vector<std::uint8_t>& masks, std::vector<float>& fades) {
        const LODGroupManager* manager = GetLODGroupManagerIfExists();
        if (manager == nullptr)
            return;
        // CalculateLODMasks gets bare pointers, so both arrays need one element for each manager
        // entry beforehand. Without a manager they keep their old contents.
        masks.resize(std::size_t(manager->GetEntryCount()));
        fades.resize(masks.size());
        manager->CalculateLODMasks(camera, masks.data(), fades.data());
    };
    SettingsServices& services = GetSettingsServices();
    services.hasLODGroupManager = [] { return GetLODGroupManagerIfExists() != nullptr; };
    services.setLODBias = [](float bias) { GetLODGroupManager().SetLODBias(bias); };
    services.setMaximumLODLevel = [](int level) { GetLODGroupManager().SetMaximumLODLevel(level); };
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<LODGroup*>(receiver)->TransformChanged(data.GetInt()); },
        kIntParameter);
}

void LODGroup::CleanupClass()
{
    // The hooks go before the manager does, so that none of them can ask for it once it is
    // destroyed.
    GetEngineHooks().lodInfo = nullptr;
    GetEngineHooks().lodMasks = nullptr;
    SettingsServices& services = GetSettingsServices();
    services.hasLODGroupManager = nullptr;
    services.setLODBias = nullptr;
    services.setMaximumLODLevel = nullptr;
    DestroyLODGroupManager();
}

void LODGroup::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // The group may already be registered when new data is loaded into it. Unregister works from
    // the cached renderer IDs, so it releases the old renderers even if m_LODs no longer lists
    // them.
    Unregister();
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject != nullptr && gameObject->IsActive())
        Register();
}

// Drops surplus levels from the end. The level number is used as a bit position in the masks, so
// it has to stay within kMaximumLODLevels.
void LODGroup::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_LODs.size() > std::size_t(kMaximumLODLevels))
        m_LODs.resize(kMaximumLODLevels);
}

void LODGroup::Reset()
{
    Super::Reset();
    m_LocalReferencePoint = Vector3f(0, 0, 0);
    m_Size = 1.0f;
    m_ScreenRelativeTransitionHeight = 0.0f;
    m_LODs.clear();
}

// Appends its levels, so it counts on the empty list that Reset leaves; on a filled list it would
// add three more. The heights fall from level to level.
void LODGroup::ResetToDefaultSetup()
{
    for (float height : {0.6f, 0.3f, 0.1f})
        m_LODs.push_back(LOD{height, {}});
}

void LODGroup::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    Unregister();
}

// Without a transform the local point is returned unchanged.
Vector3f LODGroup::GetWorldReferencePoint()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    return transform != nullptr ? transform->TransformPoint(m_LocalReferencePoint) : m_LocalReferencePoint;
}

// Scales by the largest axis, so uneven scaling still yields a size that covers the object: size 2
// with scale (1, -3, 2) gives 6. The absolute values let a mirrored axis count by its length.
float LODGroup::GetWorldSpaceSize()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Transform* transform = gameObject != nullptr ? gameObject->GetTransform() : nullptr;
    if (transform == nullptr)
        return m_Size;
    const Vector3f scale = transform->GetWorldScaleLossy();
    return m_Size * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
}

// Expects an unregistered group, since a previous index would be overwritten and its entry never
// removed. A disabled group takes index 0 but still claims its renderers. Without a manager the
// index stays -1 and nothing is claimed.
void LODGroup::Register()
{
    LODGroupManager* manager = GetLODGroupManagerIfExists();
    if (manager == nullptr)
        return;
    if (m_Enabled)
        m_LODGroupIndex = manager->AddLODGroup(*this, GetWorldReferencePoint(), GetWorldSpaceSize());
    else
        m_LODGroupIndex = 0;
    // Has to follow the assignment above, because the index is copied into the renderers' scene
    // nodes.
    RegisterRenderers();
}

// Releases the renderers first, so no scene node still carries the index when the manager drops
// the entry. Index 0 has no entry to remove, and a second call returns at once.
void LODGroup::Unregister()
{
    if (m_LODGroupIndex == -1)
        return;
    UnregisterRenderers();
    if (m_LODGroupIndex != 0)
        if (LODGroupManager* manager = GetLODGroupManagerIfExists())
            manager->RemoveLODGroup(m_LODGroupIndex);
    m_LODGroupIndex = -1;
}

// An unregistered group is left alone, so changing a group on an inactive object doesn't register
// it.
void LODGroup::RefreshRegistration()
{
    if (m_LODGroupIndex == -1)
        return;
    Unregister();
    Register();
}

// A renderer may be listed in several levels: the first one claims it, later ones add their bit.
// Levels 0 and 2 give mask 1, then 1 | 4 = 5. A renderer that another group already owns stays
// with that group and only causes a warning, so the order of registration decides.
void LODGroup::RegisterRenderers()
{
    for (std::size_t level = 0; level < m_LODs.size(); ++level)
        for (const LODRenderer& entry : m_LODs[level].renderers)
        {
            Renderer* renderer = entry.renderer;
            if (renderer == nullptr)
                continue;
            LODGroup* owner = renderer->GetLODGroup();
            if (owner == nullptr)
            {
                renderer->SetLODGroup(this);
                // Reached once for each claimed renderer, as further levels take the branch below.
                // RemoveFromCachedRenderers relies on this, since it removes a single entry.
                m_CachedRenderers.push_back(renderer->GetInstanceID());
                SetSceneLOD(*renderer, m_LODGroupIndex, 1u << level);
            }
            else if (owner == this)
                SetSceneLOD(*renderer, m_LODGroupIndex, SceneLODMaskOf(*renderer) | 1u << level);
            else
                WarningString("Renderer '" + NameOf(*renderer) + "' is registered with more than one LODGroup ('" +
                                  NameOf(*this) + "' and '" + NameOf(*owner) + "').",
                              renderer->GetInstanceID());
        }
}

void LODGroup::UnregisterRenderers()
{
    for (int id : m_CachedRenderers)
        if (Renderer* renderer = Resolve(id); renderer != nullptr && renderer->GetLODGroup() == this)
        {
            renderer->SetLODGroup(nullptr);
            SetSceneLOD(*renderer, 0, 0);
        }
    m_CachedRenderers.clear();
}

// Stores the new index without touching the manager. SetNodeLOD writes index and mask together, so
// the present mask is read back and passed along.
void LODGroup::SetLODGroupIndex(int index)
{
    m_LODGroupIndex = index;
    for (int id : m_CachedRenderers)
        if (Renderer* renderer = Resolve(id); renderer != nullptr && renderer->GetLODGroup() == this)
            SetSceneLOD(*renderer, index, SceneLODMaskOf(*renderer));
}

// Works the mask out from the level lists, not from the scene, so the renderer needs no scene
// node. Comparing instance IDs avoids resolving each entry. A renderer listed in levels 1 and 2
// gets 2 | 4 = 6, an unlisted one gets 0.
void LODGroup::GetLODGroupIndexAndMask(const Renderer& renderer, int& index, int& mask) const
{
    index = m_LODGroupIndex;
    mask = 0;
    for (std::size_t i = 0; i < m_LODs.size(); ++i)
        for (const LODRenderer& entry : m_LODs[i].renderers)
            if (entry.renderer.GetInstanceID() == renderer.GetInstanceID())
                mask |= 1 << i;
}

// Fills the gap with the last ID, which changes the order; the methods here don't depend on it.
// The renderer's group pointer and scene node are left as they are, and an unknown renderer is
// ignored.
void LODGroup::RemoveFromCachedRenderers(const Renderer& renderer)
{
    auto it = std::find(m_CachedRenderers.begin(), m_CachedRenderers.end(), renderer.GetInstanceID());
    if (it == m_CachedRenderers.end())
        return;
    *it = m_CachedRenderers.back();
    m_CachedRenderers.pop_back();
}

// Indices -1 and 0 have no manager entry to update. The world size depends on scale alone, so a
// move or rotation passes only the new reference point.
void LODGroup::TransformChanged(int changeMask)
{
    if (m_LODGroupIndex <= 0)
        return;
    LODGroupManager* manager = GetLODGroupManagerIfExists();
    if (manager == nullptr)
        return;
    if (changeMask & TransformChangeMask::ScaleChanged)
        manager->UpdateLODGroupParameters(m_LODGroupIndex, *this, GetWorldReferencePoint(), GetWorldSpaceSize());
    else
        manager->UpdateLODGroupPosition(m_LODGroupIndex, GetWorldReferencePoint());
}

// The order of these calls is the order in the binary data, so moving a line changes the layout.
// The group index and the cached renderers are left out, as they are rebuilt on registration.
template<class TransferFunction> void LODGroup::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_LocalReferencePoint, "m_LocalReferencePoint");
    transfer.Transfer(m_Size, "m_Size");
    transfer.Transfer(m_ScreenRelativeTransitionHeight, "m_ScreenRelativeTransitionHeight");
    transfer.Transfer(m_LODs, "m_LODs");
    transfer.Transfer(m_Enabled, "m_Enabled", 1);
}

void LODGroup::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void LODGroup::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void LODGroup::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void LODGroup::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }
