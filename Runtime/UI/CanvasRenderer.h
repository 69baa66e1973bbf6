#pragma once
// One UI element's drawable state: its vertices, tint, material, texture and
// mask role. Setters only record dirty bits and enter the renderer in its
// canvas's dirty set; SyncToBatch copies the recorded changes into the
// canvas's batch elements once per canvas update.
#include <cstdint>

#include "Runtime/Core/Math/ColorRGBAf.h"
#include "Runtime/Core/Objects/PPtr.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/UI/CanvasBatch.h"

namespace Ruvov
{
class Material;
}
class Transform;
class Texture;

namespace UI
{
class Canvas;

class CanvasRenderer : public Ruvov::Component
{
public:
    static constexpr int kClassID = 222;
    using Super = Ruvov::Component;

    enum DirtyFlags : uint16_t
    {
        kDirtyRect = 0x001,
        kDirtyMatrix = 0x002,
        kDirtyBounds = 0x004,
        kDirtyMaterial = 0x008,
        kDirtyMaskKind = 0x010,
        kDirtyVertices = 0x020,
        kDirtyColor = 0x040,
        kDirtyGroupAlpha = 0x080,
        kDirtyLinks = 0x100,
        kSyncWhenInactive = 0x200,
        kDirtyBatch = 0x400,
    };
    // Attach kinds.
    enum : int
    {
        kAttachPlain = 0,
        kAttachMask = 1,
        kAttachMaskClose = 2,
    };

    CanvasRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~CanvasRenderer() override;
    static void RegisterClass();
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }
    static const char* GetTypeString() { return "CanvasRenderer"; }
    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    uint32_t CalculateSupportedMessages() override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_TintColor; }
    void SetIsMask(bool isMask);
    bool GetIsMask() const { return m_IsMask; }
    // Either may be null.
    void SetMaterial(Ruvov::Material* material, Texture* texture);
    // Copies count vertices (none for count <= 0); the array is reused while
    // the count stays.
    void SetVertices(const UIVertex* source, int count);
    void Clear();
    // The primary slot's depth in its canvas; -1 outside any batch.
    int GetAbsoluteDepth() const;

    // For the canvas.
    Canvas* AttachToCanvas(Canvas& canvas, int kind);
    void MarkCanvasMoved() { m_CanvasMoved = true; }
    void SyncToBatch();
    void TransformChanged(int mask);
    void CanvasGroupChanged();
    void DetachFromCanvas(Canvas& canvas);

    uint16_t GetDirtyFlags() const { return m_DirtyFlags; }
    Canvas* GetOwnerCanvas() const { return m_OwnerCanvas; }
    const BatchSlot& GetSlot(int index) const { return m_Slots[index]; }
    int GetVertexCount() const { return m_UIVertexCount; }
    const UIVertex* GetVertices() const { return m_UIVertices; }
    int GetBaseMaterialID() const { return m_BaseMaterial.GetInstanceID(); }
    int GetStencilMaskMaterialID() const { return m_StencilMaskMaterial.GetInstanceID(); }
    int GetStencilUnmaskMaterialID() const { return m_StencilUnmaskMaterial.GetInstanceID(); }

private:
    ColorRGBAf m_TintColor{1, 1, 1, 1};
    UIVertex* m_UIVertices = nullptr;
    int m_UIVertexCount = 0;
    PPtr<Ruvov::Material> m_BaseMaterial;
    PPtr<Ruvov::Material> m_StencilMaskMaterial;
    PPtr<Ruvov::Material> m_StencilUnmaskMaterial;
    PPtr<Texture> m_MainTexture;
    uint16_t m_DirtyFlags = 0;
    bool m_IsMask = false;
    Canvas* m_OwnerCanvas = nullptr;
    bool m_CanvasMoved = false;
    BatchSlot m_Slots[2];

    void MarkDirty(uint16_t flags);
    Transform* GetTransform() const;
    Canvas* FindOwnerCanvas() const;
    void FreeVertices();
    void CreateStencilMaterials();
    void ReleaseStencilMaterials();
    void SyncSlot(BatchSlot& slot, bool primary, uint16_t flags);
};

// The product of the enabled canvas groups' alphas from `from` up to (not
// including) `stop`, times `base`; a group ignoring its parents ends the walk
// without the base.
float ComputeGroupAlpha(Transform* from, Transform* stop, float base);
// The alpha of the groups at and above the canvas's object, down to its parent canvas.
float ComputeCanvasAlpha(Canvas& canvas);
} // namespace UI
