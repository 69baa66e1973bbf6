/*
 * Ties a component to the renderer scene: decides when it has a scene node and keeps the node's
 * bounds, layer and LOD data in step with the game object. Entering is deferred: the renderer is
 * queued on a global linked list, which UpdateAllRenderers drains, and UpdateRenderer adds the
 * node. Hiding, disabling or deactivating takes the node out at once through RemoveFromScene.
 * m_SceneHandle tells whether there is a node, and moves or bounds changes only set dirty flags
 * until the bounds are asked for.
 */
#include "Runtime/Renderers/Renderer.h"

#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Core/Objects/BuiltinMessages.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/SceneLoad/SortingLayers.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Interfaces/EngineHooks.h"
#include "Runtime/Meshes/MeshTypes.h"
#include "Runtime/Renderers/RendererScene.h"
#include "Runtime/Shaders/MaterialPropertyBlock.h"
#include "Runtime/Materials/Material.h"

#include <algorithm>

namespace
{
// Used for a static batch without a root; null before PostInitializeClass and after CleanupClass.
Transform* gIdentityTransform = nullptr;
} // namespace

Renderer::Renderer(RendererType type, MemoryLabel label, ObjectCreationMode mode)
    : Ruvov::Component(label, mode), BaseRenderer(type), m_Materials(label), m_SubsetIndices(label)
{
    // The link is a member of the renderer, so the list needs this pointer to get from a link back
    // to its object.
    m_UpdateLink.owner = this;
}

// Goes to the scene directly, since RemoveFromScene could also send the became-invisible messages.
// The final Unlink keeps the update list from pointing into freed memory.
Renderer::~Renderer()
{
    // Deactivation took the node out already; a renderer destroyed without
    // it must not leave a dangling node behind.
    if (RendererScene* scene = GetRendererScenePtr(); scene != nullptr && m_SceneHandle != kInvalidSceneHandle)
        scene->RemoveRenderer(m_SceneHandle);
    delete m_PropertyBlock;
    m_CustomProperties = nullptr;
    Unlink();
}

void Renderer::RegisterClass() { RegisterObjectClass<Renderer>("Renderer", true); }

void Renderer::InitializeClass()
{
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData&) { static_cast<Renderer*>(receiver)->TransformChanged(); },
        kIntParameter);
    Ruvov::GameObject::RegisterMessageHandler(
        kClassID, kOnLayersChanged,
        [](Object* receiver, int, MessageData&) { static_cast<Renderer*>(receiver)->LayerChanged(); }, kNoParameter);
}

// Makes a hidden game object whose reset transform serves as the identity transform. Both objects
// are reset and joined before either is awakened.
void Renderer::PostInitializeClass()
{
    auto* gameObject = static_cast<Ruvov::GameObject*>(
        Object::Produce(Ruvov::GameObject::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    auto* transform = static_cast<Transform*>(Object::Produce(Transform::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    gameObject->Reset();
    transform->Reset();
    gameObject->AttachComponent(*transform);
    transform->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject->AwakeFromLoad(kInstantiateOrCreateFromCodeAwakeFromLoad);
    gameObject->SetHideFlags(kHideAndDontSave);
    gIdentityTransform = transform;
}

void Renderer::CleanupClass()
{
    gIdentityTransform = nullptr;
    ClearUpdateList();
}

Transform* Renderer::GetIdentityTransform() { return gIdentityTransform; }

void Renderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if ((mode & kDidLoadFromDisk) == 0)
        SetVisible(m_Visible);
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    // A disabled renderer is queued too when its object is active; UpdateRenderer tests
    // ShouldBeInScene again and leaves it out.
    SetPendingUpdate(gameObject != nullptr && gameObject->IsActive());
    // Transfer reads order and layer without touching the key, so it is rebuilt here.
    m_SortingKey = MakeSortingKey(m_SortingOrder, m_SortingLayer);
}

void Renderer::CheckConsistency()
{
    Super::CheckConsistency();
    SyncSubsetIndices();
}

void Renderer::ResetToDefaultSetup() { SetMaterialCount(1); }

void Renderer::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    RemoveFromScene();
    Unlink();
}

bool Renderer::ShouldBeInScene() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return m_Enabled && m_Visible && gameObject != nullptr && gameObject->IsActive();
}

// Compares the wanted state with the actual one, told by the handle, and returns when they agree.
// A renderer shown and hidden again before the next UpdateAllRenderers has no handle yet, so the
// second call returns early and leaves it queued; UpdateRenderer then finds it unwanted and adds
// no node.
void Renderer::SetVisible(bool visible)
{
    m_Visible = visible;
    const bool should = ShouldBeInScene();
    if (should == (m_SceneHandle != kInvalidSceneHandle))
        return;
    if (should)
    {
        SetPendingUpdate(true);
        return;
    }
    RemoveFromScene();
    Unlink();
    InvokeEvent(kBecameInvisibleEvent);
}

void Renderer::SetEnabled(bool enabled)
{
    m_Enabled = enabled;
    SetVisible(m_Visible);
}

void Renderer::UpdateRenderer()
{
    if (!ShouldBeInScene())
    {
        RemoveFromScene();
        return;
    }
    // A renderer already in the scene keeps its handle and only has its node refreshed.
    if (m_SceneHandle == kInvalidSceneHandle)
        m_SceneHandle = GetRendererScene().AddRenderer(*this);
    UpdateSceneNode();
}

void Renderer::RemoveFromScene()
{
    if (m_SceneHandle == kInvalidSceneHandle)
        return;
    const bool wasVisible = m_IsVisibleInScene;
    GetRendererScene().RemoveRenderer(m_SceneHandle);
    // Made invalid before the messages go out, so a handler that calls back in finds the renderer
    // already out of the scene.
    m_SceneHandle = kInvalidSceneHandle;
    if (wasVisible)
        RendererBecameInvisible();
}

void Renderer::UpdateSceneNode()
{
    if (m_SceneHandle == kInvalidSceneHandle)
        return;
    RendererScene& scene = GetRendererScene();
    AABB bounds;
    // Recomputes the transform information first if it is dirty, so the node gets current bounds
    // and its own dirty mark can be cleared below.
    GetWorldAABB(bounds);
    scene.SetNodeBounds(m_SceneHandle, bounds);
    SceneNode& node = scene.GetNode(m_SceneHandle);
    node.boundsDirty = false;
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    node.wantsOnWillRenderObject =
        gameObject != nullptr && (gameObject->GetSupportedMessages() & Ruvov::kHasOnWillRenderObject) != 0;
    node.layer = GetLayer();
    UpdateSceneLODInfo();
}


void Renderer::UpdateSceneLODInfo()
{
    if (m_SceneHandle == kInvalidSceneHandle)
        return;
    // Without a LOD group, or with no hook installed, the node gets group 0 and mask 0.
    int groupIndex = 0, mask = 0;
    if (m_LODGroup != nullptr)
        if (auto lodInfo = GetEngineHooks().lodInfo)
            lodInfo(*this, groupIndex, mask);
    GetRendererScene().SetNodeLOD(m_SceneHandle, groupIndex, std::uint32_t(mask));
}

// The node holds a copy of the layer, which would go stale if the change were not passed on.
void Renderer::LayerChanged()
{
    if (m_SceneHandle != kInvalidSceneHandle)
        GetRendererScene().GetNode(m_SceneHandle).layer = GetLayer();
}

void Renderer::SupportedMessagesDidChange(uint32_t mask)
{
    Super::SupportedMessagesDidChange(mask);
    if (m_SceneHandle != kInvalidSceneHandle)
        GetRendererScene().GetNode(m_SceneHandle).wantsOnWillRenderObject = (mask & Ruvov::kHasOnWillRenderObject) != 0;
}

void Renderer::RendererBecameVisible()
{
    // The base flag changes first, so event and message handlers already see the new state.
    BaseRenderer::RendererBecameVisible();
    InvokeEvent(kBecameVisibleEvent);
    MessageData data;
    SendMessageAny(kOnBecameVisible, data);
}

void Renderer::RendererBecameInvisible()
{
    BaseRenderer::RendererBecameInvisible();
    MessageData data;
    SendMessageAny(kOnBecameInvisible, data);
    InvokeEvent(kBecameInvisibleEvent);
}

// The update list: a self-linked head; a linked node has a non-null next.
Renderer::UpdateLink& Renderer::UpdateListHead()
{
    // An empty list is the head pointing at itself. The head has no owner, so a walk must stop at
    // it by address before reading one.
    static UpdateLink head{&head, &head, nullptr};
    return head;
}

void Renderer::SetPendingUpdate(bool pending)
{
    if (!pending)
    {
        Unlink();
        return;
    }
    if (IsPendingUpdate())
        return;
    // Inserts at the front: with A queued, adding B gives head, B, A. The old head.next has to be
    // used before the last line overwrites it.
    UpdateLink& head = UpdateListHead();
    m_UpdateLink.previous = &head;
    m_UpdateLink.next = head.next;
    head.next->previous = &m_UpdateLink;
    head.next = &m_UpdateLink;
}

void Renderer::Unlink()
{
    if (!IsPendingUpdate())
        return;
    m_UpdateLink.previous->next = m_UpdateLink.next;
    m_UpdateLink.next->previous = m_UpdateLink.previous;
    // Null pointers mark the link as free, so a second Unlink does nothing and the renderer can be
    // queued again.
    m_UpdateLink.previous = m_UpdateLink.next = nullptr;
}

void Renderer::UpdateAllRenderers()
{
    UpdateLink& head = UpdateListHead();
    for (UpdateLink* link = head.next; link != &head;)
    {
        // Read first, because Unlink nulls this link's pointers. A renderer newly queued during
        // the walk goes in at the front, behind the walk, and waits for the next call.
        UpdateLink* next = link->next;
        Renderer& renderer = *link->owner;
        renderer.Unlink();
        renderer.UpdateRenderer();
        link = next;
    }
}

void Renderer::ClearUpdateList()
{
    UpdateLink& head = UpdateListHead();
    while (head.next != &head)
        head.next->owner->Unlink();
}

int Renderer::GetLayer() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? int(gameObject->GetLayer()) : 0;
}

void Renderer::TransformChanged()
{
    // A move makes the world bounds stale as well, so both flags end up set; BoundsChanged alone
    // leaves the matrix as it is.
    m_TransformDirty = true;
    BoundsChanged();
}

void Renderer::BoundsChanged()
{
    m_BoundsDirty = true;
    if (m_SceneHandle != kInvalidSceneHandle)
        GetRendererScene().SetNodeDirty(m_SceneHandle);
}

// A non-empty subset list marks a statically batched renderer: it is placed by the batch root, or
// by the identity transform without one, and its own game object's transform is ignored. Otherwise
// the result is null when there is no game object, and UpdateTransformInfo then changes nothing.
Transform* Renderer::GetTransformForRendering()
{
    if (!m_SubsetIndices.empty())
    {
        Transform* root = m_StaticBatchRoot;
        return root != nullptr ? root : gIdentityTransform;
    }
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr ? gameObject->GetTransform() : nullptr;
}

// Rebuilds what the two dirty flags call for. Under a non-uniform scale it leaves worldMatrix
// without that scale and localAABB with it. For example, fresh local extents of (1, 1, 1) under a
// scale of (1, 2, 1) end as (1, 2, 1), so the world bounds have to be taken before the split, from
// the full matrix and the unscaled box.
void Renderer::UpdateTransformInfo()
{
    Transform* transform = GetTransformForRendering();
    if (transform == nullptr)
        return;
    TransformInfo& info = m_TransformInfo;
    const bool moved = m_TransformDirty;
    const bool freshBounds = m_BoundsDirty;
    if (moved)
    {
        // Stays 1 unless the split below runs; a uniform scale of 2 then gives 0.5.
        info.invScale = 1.0f;
        info.transformType = transform->CalculateTransformMatrix(info.worldMatrix);
    }
    if (freshBounds)
        UpdateLocalAABB();
    const bool nonUniform = (info.transformType & 2u) != 0;
    // worldMatrix lost its non-uniform scale in an earlier split: the world
    // bounds of fresh local bounds need the full matrix again.
    if (!moved && nonUniform)
    {
        Matrix4x4f full;
        transform->CalculateTransformMatrix(full);
        TransformAABB(info.localAABB, full, info.worldAABB);
    }
    else
        TransformAABB(info.localAABB, info.worldMatrix, info.worldAABB);

    // The split walks the hierarchy again: only when it can give something
    // new, after a move or for fresh bounds under a non-uniform scale. An
    // unmoved uniform scale keeps the matrix and inverse scale it has.
    if (info.transformType != 0 && (moved || nonUniform))
    {
        Matrix4x4f scaleMatrix;
        float uniformScale = 1.0f;
        const std::uint8_t kind = transform->CalculateTransformMatrixAndScale(info.worldMatrix, scaleMatrix, uniformScale);
        info.invScale = 1.0f / uniformScale;
        if (kind & 2u)
        {
            // The bounds kept from an earlier call are already scaled.
            if (!freshBounds)
                UpdateLocalAABB();
            TransformAABB(info.localAABB, scaleMatrix, info.localAABB);
        }
    }
}

int Renderer::GetSubsetIndex(int materialIndex) const
{
    return m_SubsetIndices.empty() ? materialIndex : int(m_SubsetIndices[materialIndex]);
}

void Renderer::SetSubsetIndex(int materialIndex, int subsetIndex)
{
    // The list starts as the identity mapping, so the other materials keep their subsets: with
    // three materials, setting index 1 to 5 gives 0, 5, 2. Once filled, it also makes
    // GetTransformForRendering treat the renderer as statically batched.
    if (m_SubsetIndices.empty())
    {
        m_SubsetIndices.resize(m_Materials.size());
        for (std::size_t k = 0; k < m_SubsetIndices.size(); ++k)
            m_SubsetIndices[k] = std::uint32_t(k);
    }
    if (materialIndex >= 0 && std::size_t(materialIndex) < m_SubsetIndices.size())
        m_SubsetIndices[materialIndex] = std::uint32_t(subsetIndex);
    BoundsChanged();
}

void Renderer::SetMaterialCount(int count)
{
    count = std::max(count, 0); // a negative count would be a huge allocation
    if (std::size_t(count) == m_Materials.size())
        return;
    m_Materials.resize(std::size_t(count));
    // Has to follow the resize, since it reads the new material count.
    SyncSubsetIndices();
    BoundsChanged();
}

Ruvov::Material* Renderer::GetAndAssignInstantiatedMaterial(int index, bool quiet)
{
    Ruvov::Material* material = index >= 0 && index < GetMaterialCount() ? GetMaterial(index) : nullptr;
    Ruvov::Material* instance = Ruvov::Material::GetInstantiatedMaterial(material, *this, quiet);
    if (instance != material)
    {
        // An index past the end grows the list to reach it: one material and index 3 give four.
        // When the instance is the material already assigned, the list stays as it is.
        SetMaterialCount(std::max(GetMaterialCount(), index + 1));
        SetMaterial(instance, index);
    }
    return instance;
}

void Renderer::SyncSubsetIndices()
{
    const std::size_t count = m_Materials.size();
    if (m_SubsetIndices.empty() || m_SubsetIndices.size() == count)
        return;
    // Growing from 2 to 4 keeps the first two entries and appends 2 and 3; shrinking drops the
    // tail. An empty list was left alone above, because it means that no mapping is in use.
    const std::size_t old = m_SubsetIndices.size();
    m_SubsetIndices.resize(count);
    for (std::size_t k = old; k < count; ++k)
        m_SubsetIndices[k] = std::uint32_t(k);
    BoundsChanged();
}

void Renderer::ClearSubsetIndices()
{
    m_SubsetIndices.clear_dealloc();
    BoundsChanged();
}

Vector3f Renderer::GetLightProbeInterpolationPosition(const Vector3f& center)
{
    Transform* anchor = m_LightProbeAnchor;
    return anchor != nullptr ? anchor->GetPosition() : center;
}

void Renderer::SetSortingLayerID(std::uint32_t uniqueID)
{
    if (uniqueID == m_SortingLayerID)
        return;
    m_SortingLayerID = uniqueID;
    // The key is built from this looked-up value, not from the ID, so ID, value and key change
    // together.
    m_SortingLayer = std::int16_t(GetSortingLayerValueFromUniqueID(uniqueID));
    m_SortingKey = MakeSortingKey(m_SortingOrder, m_SortingLayer);
}

void Renderer::SetSortingLayerName(const std::string& name)
{
    const int value = GetSortingLayerValueFromName(name);
    // Converts the value to a user ID and then a unique ID, so that SetSortingLayerID does the
    // storing and rebuilds the key.
    SetSortingLayerID(GetSortingLayerUniqueIDFromUserID(GetSortingLayerUserIDFromValue(value)));
}

std::uint32_t Renderer::GetSortingLayerUserID() const
{
    return m_SortingLayer == 0 ? 0 : GetSortingLayerUserIDFromValue(m_SortingLayer);
}

void Renderer::SetSortingOrder(std::int16_t order)
{
    if (order == m_SortingOrder)
        return;
    m_SortingOrder = order;
    m_SortingKey = MakeSortingKey(m_SortingOrder, m_SortingLayer);
}

// Made on first request and owned by the renderer; the base class only borrows the pointer. The
// stored hash is not updated here, so it must be recomputed once the block is filled.
MaterialPropertyBlock& Renderer::GetOrCreatePropertyBlock()
{
    if (m_PropertyBlock == nullptr)
    {
        m_PropertyBlock = new MaterialPropertyBlock();
        m_CustomProperties = m_PropertyBlock;
    }
    return *m_PropertyBlock;
}

// Reading, writing, remapping and type trees share this template, so the order of the calls is the
// order of the stored fields; moving or inserting one changes the layout for all of them.
template<class TransferFunction> void Renderer::Transfer(TransferFunction& transfer)
{
    constexpr TransferMetaFlags kHiddenLightmapFlags = 0x800001;
    Super::Transfer(transfer);
    transfer.Transfer(m_Enabled, "m_Enabled", 1);
    transfer.Transfer(m_CastShadows, "m_CastShadows");
    transfer.Transfer(m_ReceiveShadows, "m_ReceiveShadows");
    transfer.Transfer(m_LightmapIndex, "m_LightmapIndex", kHiddenLightmapFlags);
    transfer.Transfer(m_LightmapTilingOffset, "m_LightmapTilingOffset", kHiddenLightmapFlags);
    transfer.Transfer(m_Materials, "m_Materials");
    transfer.Transfer(m_SubsetIndices, "m_SubsetIndices", 1);
    transfer.Transfer(m_StaticBatchRoot, "m_StaticBatchRoot", 1);
    transfer.Transfer(m_UseLightProbes, "m_UseLightProbes");
    transfer.Align();
    transfer.Transfer(m_LightProbeAnchor, "m_LightProbeAnchor");
    transfer.Align();
    std::uint32_t sortingLayerID = m_SortingLayerID;
    transfer.Transfer(sortingLayerID, "m_SortingLayerID", 1);
    if constexpr (TransferFunction::IsReading())
    {
        // Only the ID is stored, so reading looks the layer value up again; the sorting key waits
        // for AwakeFromLoad.
        m_SortingLayerID = sortingLayerID;
        m_SortingLayer = std::int16_t(GetSortingLayerValueFromUniqueID(sortingLayerID));
    }
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", 1);
    transfer.Align();
}

void Renderer::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Renderer::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void Renderer::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void Renderer::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

// Derived renderers transfer their own fields after these.
template void Renderer::Transfer(BinaryWriteTransfer&);
template void Renderer::Transfer(BinaryReadTransfer&);
template void Renderer::Transfer(PPtrRemapTransfer&);
template void Renderer::Transfer(TypeTreeTransfer&);
