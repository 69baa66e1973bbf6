#pragma once
// The component base of every renderer component: the material slots and
// the geometry subset each draws, the static-batching root, light-probe
// settings, the sorting layer and order (folded into the sorting key), the
// renderer's own property block, and the process-wide update list that
// renderers wait on until the next UpdateAllRenderers.
#include <cstdint>
#include <string>

#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Renderers/BaseRenderer.h"
#include "Runtime/Renderers/SceneNode.h"

class LODGroup;
class MaterialPropertyBlock;
class Transform;

class Renderer : public Ruvov::Component, public BaseRenderer
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 25;

    Renderer(RendererType type, MemoryLabel label, ObjectCreationMode mode);
    ~Renderer() override;
    static const char* GetTypeString() { return "Renderer"; }
    static void RegisterClass();
    static void InitializeClass();
    // Makes and forgets the shared identity transform.
    static void PostInitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void ResetToDefaultSetup() override;
    void Deactivate(DeactivateOperation operation) override;
    void SupportedMessagesDidChange(uint32_t mask) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Event kind 0 and "OnBecameVisible"; "OnBecameInvisible" and kind 1.
    void RendererBecameVisible() override;
    void RendererBecameInvisible() override;
    void UpdateTransformInfo() override;
    int GetLayer() const override;
    int GetMaterialCount() const override { return int(m_Materials.size()); }
    PPtr<Ruvov::Material> GetMaterial(int index) const override { return m_Materials[index]; }
    int GetSubsetIndex(int materialIndex) const override;
    // Fills the local bounds; derived classes override it.
    virtual void UpdateLocalAABB() {}
    virtual void SetSubsetIndex(int materialIndex, int subsetIndex);
    // Called for each renderer as the update list is drained: enters the
    // scene or refreshes the node (or leaves). Overrides call it too.
    virtual void UpdateRenderer();

    // The update list: queued at the front and at most once.
    void SetPendingUpdate(bool pending);
    bool IsPendingUpdate() const { return m_UpdateLink.next != nullptr; }
    // Drains the list from its front, most recently queued first.
    static void UpdateAllRenderers();
    // Unlinks every queued renderer (at exit).
    static void ClearUpdateList();

    // Scene membership: in the renderer scene exactly while this holds;
    // entering waits for the next UpdateAllRenderers, leaving is at once.
    bool ShouldBeInScene() const;
    void SetVisible(bool visible);
    bool GetVisible() const { return m_Visible; }
    void SetEnabled(bool enabled);
    void RemoveFromScene();
    void UpdateSceneNode();
    void UpdateSceneLODInfo();
    // "OnLayersChanged".
    void LayerChanged();
    SceneHandle GetSceneHandle() const { return m_SceneHandle; }
    void SetSceneHandle(SceneHandle handle) { m_SceneHandle = handle; }
    bool IsVisibleInScene() const { return m_IsVisibleInScene; }
    bool GetEnabled() const { return m_Enabled; }

    // "OnTransformChanged": the matrix and the bounds are recomputed lazily.
    void TransformChanged();
    // Derived classes call it whenever their local bounds change.
    void BoundsChanged();
    // The game object's transform; for a statically batched renderer its
    // batch root, or the shared identity transform when that does not resolve.
    Transform* GetTransformForRendering();
    static Transform* GetIdentityTransform();

    // The index must be below the material count; callers resize first.
    void SetMaterial(PPtr<Ruvov::Material> material, int index) { m_Materials[index] = material; }
    void SetMaterialCount(int count);
    // The slot's material when this renderer owns it, else a copy owned by
    // the renderer, stored in slot `index` (growing the count to reach it).
    Ruvov::Material* GetAndAssignInstantiatedMaterial(int index, bool quiet);
    const DynamicArray<PPtr<Ruvov::Material>>& GetMaterials() const { return m_Materials; }
    const DynamicArray<std::uint32_t>& GetSubsetIndices() const { return m_SubsetIndices; }
    void SyncSubsetIndices();
    void ClearSubsetIndices();
    PPtr<Transform> GetStaticBatchRoot() const { return m_StaticBatchRoot; }
    void SetStaticBatchRoot(PPtr<Transform> root) { m_StaticBatchRoot = root; }

    bool GetUseLightProbes() const { return m_UseLightProbes; }
    void SetUseLightProbes(bool use) { m_UseLightProbes = use; }
    PPtr<Transform> GetLightProbeAnchor() const { return m_LightProbeAnchor; }
    void SetLightProbeAnchor(PPtr<Transform> anchor) { m_LightProbeAnchor = anchor; }
    // The anchor's world position when it resolves, else the given centre.
    Vector3f GetLightProbeInterpolationPosition(const Vector3f& center);
    int& GetLastLightProbeTetIndex() { return m_LastLightProbeTetIndex; }

    void SetSortingLayerID(std::uint32_t uniqueID);
    std::uint32_t GetSortingLayerID() const { return m_SortingLayerID; }
    void SetSortingLayerName(const std::string& name);
    std::uint32_t GetSortingLayerUserID() const;
    std::int16_t GetSortingLayer() const { return m_SortingLayer; }
    void SetSortingOrder(std::int16_t order);
    std::int16_t GetSortingOrder() const { return m_SortingOrder; }

    // Made empty on first request; the hash is left to the caller.
    MaterialPropertyBlock& GetOrCreatePropertyBlock();

    // The level-of-detail group that claimed this renderer, or null.
    LODGroup* GetLODGroup() const { return m_LODGroup; }
    void SetLODGroup(LODGroup* group) { m_LODGroup = group; }

protected:
    SceneHandle m_SceneHandle = kInvalidSceneHandle;
    bool m_Enabled = true;
    bool m_Visible = true;

private:
    struct UpdateLink
    {
        UpdateLink* previous = nullptr;
        UpdateLink* next = nullptr;
        Renderer* owner = nullptr;
    };
    static UpdateLink& UpdateListHead();
    void Unlink();

    UpdateLink m_UpdateLink;
    DynamicArray<PPtr<Ruvov::Material>> m_Materials;
    DynamicArray<std::uint32_t> m_SubsetIndices;
    PPtr<Transform> m_StaticBatchRoot;
    LODGroup* m_LODGroup = nullptr;
    MaterialPropertyBlock* m_PropertyBlock = nullptr;
    bool m_UseLightProbes = false;
    PPtr<Transform> m_LightProbeAnchor;
    int m_LastLightProbeTetIndex = -1;
    std::uint32_t m_SortingLayerID = 0;
    std::int16_t m_SortingOrder = 0;
    std::int16_t m_SortingLayer = 0;
};
