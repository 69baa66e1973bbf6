#pragma once
// The component that turns the UI elements below it into draw calls. A root
// canvas (no enabled canvas above it) decides how its tree is drawn: on the
// screen after the cameras, in front of one camera, or in the world. Nested
// canvases draw inside their parent's order unless they override sorting.
#include <cstdint>
#include <optional>
#include <vector>

#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Math/AABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/UI/BatchedMesh.h"
#include "Runtime/UI/CanvasBatch.h"

class Camera;
namespace Ruvov
{
class Material;
}
class Transform;

namespace UI
{
class RectTransform;

class Canvas : public Behaviour
{
public:
    static constexpr int kClassID = 223;
    using Super = Behaviour;

    enum RenderMode : int
    {
        kScreenSpaceOverlay = 0,
        kScreenSpaceCamera = 1,
        kWorldSpace = 2,
    };

    Canvas(MemoryLabel label, ObjectCreationMode mode);
    ~Canvas() override;
    static void RegisterClass();
    static void InitializeClass();
    static void CleanupClass();
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "Canvas"; }
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    // Before destruction the renderers below forget this canvas.
    void Deactivate(DeactivateOperation operation) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    // The root's values; a camera root without a camera is an overlay.
    Canvas& GetRootCanvas();
    int GetEffectiveRenderMode();
    bool GetEffectivePixelPerfect();
    Canvas& GetSortingCanvas();
    Camera* GetRootCamera();
    // The settings act on the root canvas.
    void SetRenderMode(int mode);
    void SetScaleFactor(float value);
    void SetReferencePixelsPerUnit(float value);
    float GetScaleFactor() { return GetRootCanvas().m_ScaleFactor; }
    float GetReferencePixelsPerUnit() { return GetRootCanvas().m_ReferencePixelsPerUnit; }

    int GetRenderMode() const { return m_RenderMode; }
    void SetCamera(Camera* camera);
    PPtr<Camera> GetCameraPPtr() const { return m_Camera; }
    void SetPixelPerfect(bool value) { m_PixelPerfect = value; }
    void SetOverridePixelPerfect(bool value) { m_OverridePixelPerfect = value; }
    void SetPlaneDistance(float value) { m_PlaneDistance = value; }
    float GetPlaneDistance() const { return m_PlaneDistance; }
    int16_t GetSortingOrder() const { return m_SortingOrder; }
    void SetSortingOrder(int16_t value) { m_SortingOrder = value; }
    uint32_t GetSortingLayerID() const { return m_SortingLayerID; }
    int16_t GetCachedSortingLayerValue() const { return m_CachedSortingLayerValue; }
    bool GetOverrideSorting() const { return m_OverrideSorting; }
    void SetOverrideSorting(bool value) { m_OverrideSorting = value; }

    Canvas* GetParentCanvas() const { return m_ParentCanvas; }
    const std::vector<Canvas*>& GetChildCanvases() const { return m_ChildCanvases; }
    CanvasBatch& GetBatch() { return m_Batch; }
    BatchMeshMap& GetBatchMeshes() { return m_BatchMeshes; }
    float GetOrderIndex() const { return m_OrderIndex; }
    Transform* GetTransform() const;
    RectTransform* GetRectTransform() const;

    // Sets listDirty here and on the parents, stopping after the first whose batch has elements.
    void MarkListDirtyUpward();
    void UpdateParentCanvas();
    void UpdateCanvasRectTransform(bool placeAtCamera);
    void UpdateCameraCanvasTransform();
    void UpdateDrawOrder();
    // This canvas's draw order, then its nested canvases', as drawing does.
    void UpdateDrawOrderInHierarchy();
    void UpdateAbsoluteDepths();
    void TransformChanged(int mask);
    void CacheWorldToLocal();

    // Drawing (CanvasRendering.cpp).
    bool PrepareForRendering();
    void RenderOverlay();
    // Queues every sub-mesh as an intermediate renderer of the camera (none:
    // of every camera); counter numbers the draws from 1 across the pass.
    void AddToCamera(Camera* camera, uint16_t& counter);
    const Matrix4x4f& GetOverlayMatrix();
    // Bounds of this canvas's meshes and of its nested canvases.
    MinMaxAABB GetHierarchyBounds();

    static bool ChildCanvasLess(const Canvas* a, const Canvas* b);
    // Made on first use for the engine run and kept by the canvas manager;
    // null without one (before the canvas class starts).
    static Ruvov::Material* GetDefaultCanvasMaterial();
    static Ruvov::Material* GetDefaultCanvasTextMaterial();

protected:
    void AddToManager() override;
    void RemoveFromManager() override;

private:
    int m_RenderMode = kWorldSpace;
    PPtr<Camera> m_Camera;
    Matrix4x4f m_OverlayMatrix;
    // What m_OverlayMatrix was made from, so that a steady frame reuses it:
    // while the screen size, the transform and the placement epoch hold,
    // without even reading the transform's matrix.
    struct OverlayInputs
    {
        float width = 0, height = 0;
        bool hasTransform = false;
        Matrix4x4f localToWorld; // identity without a transform
        const Transform* transform = nullptr;
        uint32_t placementEpoch = 0;
    };
    std::optional<OverlayInputs> m_OverlayInputs;
    CanvasBatch m_Batch;
    BatchMeshMap m_BatchMeshes;
    Canvas* m_ParentCanvas = nullptr;
    float m_OrderIndex = 0;
    float m_ScaleFactor = 1;
    float m_ReferencePixelsPerUnit = 100;
    bool m_PixelPerfect = false;
    bool m_OverridePixelPerfect = false;
    bool m_ReceivesEvents = true;
    float m_PlaneDistance = 100;
    uint32_t m_SortingLayerID = 0;
    int16_t m_SortingOrder = 0;
    bool m_OverrideSorting = false;
    MinMaxAABB m_Bounds;
    bool m_BoundsDirty = true;
    int16_t m_CachedSortingLayerValue = 0;
    std::vector<Canvas*> m_ChildCanvases;

    Canvas* FindParentCanvas();
    void MarkBoundsDirtyUpward();
    void EraseFromParentChildren(Canvas& parent);
    void PlaceInFrontOfCamera(uint32_t& mask);
    void MarkRenderersMoved();
    void ReleaseRenderers();
    void BroadcastToHierarchy(const MessageIdentifier& message);
    void DrawBatchMeshSubset(const BatchMeshEntry& entry, int subMesh);
    void SetupOverlayMatrices();
    void AddBatchToCamera(const BatchMeshEntry& entry, const Matrix4x4f& localToWorld, int subMesh, int layer,
                          Camera* camera, uint16_t counter);
    void AppendNestedPlaceholder(Canvas& nested);
};
} // namespace UI
