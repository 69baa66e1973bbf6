/*
 * Holds one UI element's vertices, tint, materials and owner canvas, and copies changes into the
 * batch elements that draw it. Setters and messages collect bits in m_DirtyFlags and enter the
 * renderer in the manager's dirty set for its canvas; SyncToBatch later turns the bits into
 * element writes. Slot 0 is the element itself and slot 1 the one that closes its mask, and both
 * are fed from the same data. Changes to the hierarchy or to the mask state set listDirty on the
 * batch, and AttachToCanvas marks the element steps afresh. The alpha helpers at the end multiply
 * the canvas groups found on the way up the hierarchy.
 */
#include "Runtime/UI/CanvasRenderer.h"

#include <cstring>

#include "Runtime/Core/Lifecycle/Destroy.h"
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/Core/Memory/MemoryFunctions.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Shaders/FastPropertyName.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/UI/Canvas.h"
#include "Runtime/UI/CanvasGroup.h"
#include "Runtime/UI/CanvasManager.h"

namespace UI
{
using Ruvov::Material;

namespace
{
constexpr uint16_t kAllElementBits = 0x1ff;

void AddDirty(Canvas* canvas, CanvasRenderer& renderer)
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->AddDirtyRenderer(canvas, &renderer);
}

void RemoveDirty(Canvas* canvas, CanvasRenderer& renderer)
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->RemoveDirtyRenderer(canvas, &renderer);
}

BatchElement& ElementOf(const BatchSlot& slot) { return slot.batch->elements[slot.elementIndex]; }

// Transforms the box and flattens it to x and y. A centre of (10, 5) with extents (3, 2) gives x
// 7, y 3, width 6 and height 4.
Rectf RectOfBox(const MinMaxAABB& box, const Matrix4x4f& matrix)
{
    AABB transformed;
    TransformAABBSlow(ToAABB(box), matrix, transformed);
    const Vector3f& c = transformed.m_Center;
    const Vector3f& e = transformed.m_Extent;
    return Rectf(c.x - e.x, c.y - e.y, 2 * e.x, 2 * e.y);
}

Material* ResolveMaterial(const PPtr<Material>& material) { return material; }

void SetIfPresent(Material& material, const char* name, float value)
{
    FastPropertyName property(name);
    if (material.HasProperty(property))
        material.SetFloat(property, value);
}
} // namespace

CanvasRenderer::CanvasRenderer(MemoryLabel label, ObjectCreationMode mode) : Ruvov::Component(label, mode) {}

CanvasRenderer::~CanvasRenderer()
{
    // The slots leave their batches before Clear frees the vertices, because the batch elements
    // hold the raw m_UIVertices pointer.
    for (BatchSlot& slot : m_Slots)
        if (slot.batch != nullptr)
            slot.batch->RemoveRenderer(slot);
    Clear();
    // This has to come after Clear, whose MarkDirty puts the renderer back into the dirty set;
    // otherwise the set would keep a pointer to a destroyed object.
    RemoveDirty(m_OwnerCanvas, *this);
}

void CanvasRenderer::RegisterClass()
{
    if (Object::ClassIDToRTTI(Ruvov::Component::kClassID) == nullptr)
        Ruvov::Component::RegisterClass();
    RegisterObjectClass<CanvasRenderer>("CanvasRenderer", false);
}

void CanvasRenderer::InitializeClass()
{
    using Ruvov::GameObject;
    GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<CanvasRenderer*>(receiver)->TransformChanged(data.GetInt()); },
        kIntParameter);
    GameObject::RegisterMessageHandler(
        kClassID, kOnCanvasGroupChanged,
        [](Object* receiver, int, MessageData&) { static_cast<CanvasRenderer*>(receiver)->CanvasGroupChanged(); },
        kNoParameter);
}

uint32_t CanvasRenderer::CalculateSupportedMessages() { return Ruvov::kTransformChangedMessage; }

void CanvasRenderer::VirtualTransfer(TypeTreeTransfer& transfer)
{
    transfer.BeginTransfer("Base", "CanvasRenderer", this, kNoTransferMetaFlags);
    Super::Transfer(transfer);
    transfer.EndTransfer();
}

void CanvasRenderer::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    // A renderer that already has a primary slot is in a canvas's list, so it needs no new owner
    // lookup here.
    if (gameObject == nullptr || !gameObject->IsActive() || m_Slots[0].batch != nullptr || (mode & 1) != 0)
        return;
    m_OwnerCanvas = FindOwnerCanvas();
    if (m_OwnerCanvas != nullptr)
        m_OwnerCanvas->MarkListDirtyUpward();
}

void CanvasRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_Slots[0].batch != nullptr)
        m_Slots[0].batch->listDirty = true;
}

Transform* CanvasRenderer::GetTransform() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? gameObject->QueryComponent<Transform>() : nullptr;
}

Canvas* CanvasRenderer::FindOwnerCanvas() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return nullptr;
    return static_cast<Canvas*>(FindAncestorComponentExactType(*gameObject, Canvas::kClassID));
}

void CanvasRenderer::MarkDirty(uint16_t flags)
{
    // The bits are kept even when there is no owner canvas and the renderer enters no dirty set,
    // so nothing marked is forgotten.
    m_DirtyFlags |= flags;
    AddDirty(m_OwnerCanvas, *this);
}

void CanvasRenderer::SetColor(const ColorRGBAf& color)
{
    if (!(color == m_TintColor))
        m_TintColor = color;
    MarkDirty(kDirtyColor | kDirtyBatch);
}

void CanvasRenderer::FreeVertices()
{
    if (m_UIVertices != nullptr)
        FreeInternal(m_UIVertices, GetMemoryLabel());
    m_UIVertices = nullptr;
    m_UIVertexCount = 0;
}

void CanvasRenderer::SetVertices(const UIVertex* source, int count)
{
    // A null source or a negative count means an empty mesh.
    if (count < 0 || source == nullptr)
        count = 0;
    // The block is reallocated only when the count changes; an equal count overwrites it in place.
    // The kDirtyVertices mark below makes the next sync store the new pointer in the batch
    // elements.
    if (count != m_UIVertexCount)
    {
        FreeVertices();
        if (count > 0)
            m_UIVertices = static_cast<UIVertex*>(
                MallocInternal(sizeof(UIVertex) * size_t(count), 16, GetMemoryLabel(), 0, __FILE__, __LINE__));
        m_UIVertexCount = count;
    }
    if (count > 0)
        std::memcpy(m_UIVertices, source, sizeof(UIVertex) * size_t(count));
    MarkDirty(kDirtyVertices | kDirtyBounds | kDirtyRect | kDirtyBatch);
}

void CanvasRenderer::SetMaterial(Material* material, Texture* texture)
{
    const PPtr<Material> newMaterial(material);
    const PPtr<Texture> newTexture(texture);
    const bool materialChanged = !(newMaterial == m_BaseMaterial);
    const bool textureChanged = !(newTexture == m_MainTexture);
    // The new base must be stored before the stencil materials are rebuilt, because
    // CreateStencilMaterials clones m_BaseMaterial.
    m_BaseMaterial = newMaterial;
    if (materialChanged)
    {
        ReleaseStencilMaterials();
        if (m_IsMask)
            CreateStencilMaterials();
    }
    m_MainTexture = newTexture;
    if (materialChanged || textureChanged)
        MarkDirty(kDirtyMaterial | kDirtyBatch);
}

void CanvasRenderer::SetIsMask(bool isMask)
{
    if (isMask == m_IsMask)
        return;
    m_IsMask = isMask;
    if (isMask)
        CreateStencilMaterials();
    else
        ReleaseStencilMaterials();
    // Bit 0x80 sets listDirty on the batch, since a mask needs a closing element that a plain
    // renderer lacks. With listDirty set, TransformChanged returns before marking anything, so the
    // material is marked separately below.
    TransformChanged(0x80);
    MarkDirty(kDirtyMaterial | kDirtyBatch);
}

void CanvasRenderer::Clear()
{
    if (m_UIVertexCount != 0)
        FreeVertices();
    m_TintColor = ColorRGBAf{1, 1, 1, 1};
    const bool hadMaterial = m_BaseMaterial.GetInstanceID() != 0;
    m_BaseMaterial = PPtr<Material>();
    if (hadMaterial)
        ReleaseStencilMaterials();
    m_MainTexture = PPtr<Texture>();
    // kSyncWhenInactive lets this sync through on an inactive game object too, so that its
    // elements drop the freed vertices and the old material.
    MarkDirty(kDirtyRect | kDirtyBounds | kDirtyMaterial | kDirtyVertices | kDirtyColor | kSyncWhenInactive |
              kDirtyBatch);
}

int CanvasRenderer::GetAbsoluteDepth() const
{
    return m_Slots[0].batch != nullptr ? m_Slots[0].absoluteDepth : -1;
}

void CanvasRenderer::CreateStencilMaterials()
{
    Material* source = ResolveMaterial(m_BaseMaterial);
    if (source == nullptr)
        return;
    const FastPropertyName stencil("_Stencil");
    const bool hasStencil = source->HasProperty(stencil);
    const float stencilValue = hasStencil ? source->GetFloat(stencil) : 0.0f;
    const int v = static_cast<int>(stencilValue);
    // Sets the lowest clear bit of v, which gives each nested mask a bit of its own: v = 0 gives
    // both = 1 and next = 1, v = 1 gives 3 and 2, v = 3 gives 7 and 4.
    const float both = static_cast<float>((v + 1) | v);
    const float next = static_cast<float>(v + 1);
    const bool hasReadMask = source->HasProperty(FastPropertyName("_StencilReadMask"));
    const bool hasWriteMask = source->HasProperty(FastPropertyName("_StencilWriteMask"));

    Material* mask = Material::CreateWithMaterial(*source, kHideAndDontSave);
    SetIfPresent(*mask, "_StencilOp", 2.0f);
    // For v = 1 the mask material gets read mask 1, write mask 2 and reference 3: it tests against
    // the enclosing mask's bit and writes only the new one. Without a _Stencil property the masks
    // stay as cloned.
    if (hasReadMask && hasStencil)
        mask->SetFloat(FastPropertyName("_StencilReadMask"), stencilValue);
    if (hasWriteMask && hasStencil)
        mask->SetFloat(FastPropertyName("_StencilWriteMask"), next);
    if (hasStencil)
        mask->SetFloat(stencil, both);
    m_StencilMaskMaterial = PPtr<Material>(mask);

    Material* unmask = Material::CreateWithMaterial(*source, kHideAndDontSave);
    unmask->SetFloat(FastPropertyName("_StencilOp"), 1.0f);
    unmask->SetFloat(FastPropertyName("_ColorMask"), 0.0f);
    // Here the read mask is the full value: for v = 1 it is 3, so the closing element matches only
    // where the mask itself was written, and write mask 2 limits it to that bit.
    if (hasReadMask && hasStencil)
        unmask->SetFloat(FastPropertyName("_StencilReadMask"), both);
    if (hasWriteMask && hasStencil)
        unmask->SetFloat(FastPropertyName("_StencilWriteMask"), next);
    if (hasStencil)
        unmask->SetFloat(stencil, both);
    m_StencilUnmaskMaterial = PPtr<Material>(unmask);
}

void CanvasRenderer::ReleaseStencilMaterials()
{
    // The clones belong to this renderer, so they are destroyed along with the reference to them.
    // Clearing the pointers makes a repeated call do nothing.
    for (PPtr<Material>* stencil : {&m_StencilMaskMaterial, &m_StencilUnmaskMaterial})
    {
        if (Material* material = *stencil)
            DestroyObjectHighLevel(material);
        *stencil = PPtr<Material>();
    }
}

Canvas* CanvasRenderer::AttachToCanvas(Canvas& canvas, int kind)
{
    // The owner is looked up again because the hierarchy may have changed. The renderer joins the
    // batch only if its nearest canvas is the one asking; the return value tells the caller which
    // canvas owns it.
    m_OwnerCanvas = FindOwnerCanvas();
    if (m_OwnerCanvas == &canvas)
    {
        canvas.GetBatch().AddRenderer(m_Slots[(kind & kAttachMaskClose) != 0 ? 1 : 0]);
        MarkDirty(kAllElementBits | kDirtyBatch);
    }
    return m_OwnerCanvas;
}

void CanvasRenderer::DetachFromCanvas(Canvas& canvas)
{
    // A canvas that is no longer the owner must not clear the link to the new one.
    if (m_OwnerCanvas != &canvas)
        return;
    RemoveDirty(m_OwnerCanvas, *this);
    m_OwnerCanvas = nullptr;
}

void CanvasRenderer::SyncSlot(BatchSlot& slot, bool primary, uint16_t flags)
{
    BatchElement& element = ElementOf(slot);
    CanvasBatch& batch = *slot.batch;
    // SyncToBatch passes one step at a time, plus kDirtyBatch if it was set. Only the matrix and
    // rect steps depend on that bit; the other steps set batchDirty regardless.
    const bool markBatch = (flags & kDirtyBatch) != 0;
    if (flags & kDirtyLinks)
    {
        // The primary element points at itself and the closing element at the primary: with the
        // mask at index 4 and its close at 9, both store 4. Without a primary the close stores -1.
        element.ownerIndex = primary ? slot.elementIndex : (m_Slots[0].batch ? m_Slots[0].elementIndex : -1);
        batch.batchDirty = true;
    }
    if (flags & kDirtyMatrix)
    {
        Transform* transform = GetTransform();
        Matrix4x4f localToWorld;
        localToWorld.SetIdentity();
        if (transform != nullptr)
            localToWorld = transform->GetLocalToWorldMatrix();
        // Element matrices are relative to the canvas. Without a transform, the identity stands in
        // for local-to-world.
        MultiplyMatrices3x4(batch.canvasWorldToLocal, localToWorld, element.matrix);
        batch.batchDirty |= markBatch;
    }
    if (flags & kDirtyVertices)
    {
        // The element borrows this pointer and the renderer keeps ownership, so each reallocation
        // needs this step again.
        element.vertices = m_UIVertices;
        element.vertexCount = m_UIVertexCount;
        batch.batchDirty = true;
    }
    if (flags & kDirtyBounds)
    {
        element.localBounds = MinMaxAABB();
        for (int i = 0; i < m_UIVertexCount; ++i)
            element.localBounds.Encapsulate(m_UIVertices[i].position);
        batch.batchDirty = true;
    }
    if (flags & kDirtyRect)
    {
        // Uses the bounds and matrix already stored in the element, so the steps that write those
        // must run first, as kSteps orders them.
        element.rect = RectOfBox(element.localBounds, element.matrix);
        batch.batchDirty |= markBatch;
    }
    if (flags & kDirtyMaskKind)
    {
        element.maskKind = primary ? (m_IsMask ? kBatchMask : kBatchPlain) : kBatchMaskClose;
        batch.batchDirty = true;
    }
    if (flags & kDirtyColor)
    {
        element.color = m_TintColor;
        batch.batchDirty = true;
    }
    if (flags & kDirtyGroupAlpha)
    {
        // The walk stops below the owner canvas; groups on the canvas and above it are covered by
        // ComputeCanvasAlpha. Without an owner it runs to the root.
        Transform* stop = m_OwnerCanvas ? m_OwnerCanvas->GetTransform() : nullptr;
        element.groupAlpha = ComputeGroupAlpha(GetTransform(), stop, 1.0f);
        batch.batchDirty = true;
    }
    if (flags & kDirtyMaterial)
    {
        // The choice reads the maskKind stored in the element, not m_IsMask, because the closing
        // element needs the unmask material while the primary takes the mask one.
        const PPtr<Material>& material = element.maskKind == kBatchMaskClose ? m_StencilUnmaskMaterial
                                         : element.maskKind == kBatchMask    ? m_StencilMaskMaterial
                                                                             : m_BaseMaterial;
        element.material = material.GetInstanceID();
        element.texture = m_MainTexture.GetInstanceID();
        batch.batchDirty = true;
    }
}

void CanvasRenderer::SyncToBatch()
{
    const bool attached = m_Slots[0].batch != nullptr || m_Slots[1].batch != nullptr;
    if (m_DirtyFlags == 0 || !attached)
        return;
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    // Returning here leaves m_DirtyFlags as they are, so the changes are still pending for a later
    // sync.
    if ((gameObject == nullptr || !gameObject->IsActive()) && (m_DirtyFlags & kSyncWhenInactive) == 0)
        return;
    // Step by step over both slots, so that the close element's material sees its mask kind.
    static constexpr uint16_t kSteps[] = {kDirtyLinks, kDirtyMatrix, kDirtyVertices, kDirtyBounds, kDirtyRect,
                                          kDirtyMaskKind, kDirtyColor, kDirtyGroupAlpha, kDirtyMaterial};
    // The batch bit goes along with each step. A move marked as only kDirtyRect and kDirtyMatrix
    // updates both values without setting batchDirty.
    const uint16_t batchBit = m_DirtyFlags & kDirtyBatch;
    for (uint16_t step : kSteps)
    {
        if ((m_DirtyFlags & step) == 0)
            continue;
        for (int i = 0; i < 2; ++i)
            if (m_Slots[i].batch != nullptr)
                SyncSlot(m_Slots[i], i == 0, uint16_t(step | batchBit));
    }
    m_DirtyFlags = 0;
}

void CanvasRenderer::TransformChanged(int mask)
{
    if (m_CanvasMoved)
    {
        // The flag serves for one transform message only and is cleared whichever branch follows.
        m_CanvasMoved = false;
        const bool pixelPerfect = m_OwnerCanvas != nullptr &&
                                  m_OwnerCanvas->GetEffectiveRenderMode() != Canvas::kWorldSpace &&
                                  m_OwnerCanvas->GetEffectivePixelPerfect();
        if ((mask & 0x100) != 0 && !pixelPerfect)
        {
            // Without kDirtyBatch the element's matrix and rect are refreshed but the batch is not
            // marked for rebuilding. Pixel-perfect canvases skip this shortcut and take the full
            // path below.
            MarkDirty(kDirtyRect | kDirtyMatrix);
            return;
        }
    }
    if (mask & 0x20)
    {
        // The dirty set is keyed by canvas, so the renderer must leave the old owner's set before
        // m_OwnerCanvas is replaced.
        RemoveDirty(m_OwnerCanvas, *this);
        m_OwnerCanvas = FindOwnerCanvas();
        if (m_OwnerCanvas != nullptr)
        {
            // Both lists change when the renderer moves between canvases: the new owner's has to
            // gain it and the batch it still sits in has to lose it.
            m_OwnerCanvas->GetBatch().listDirty = true;
            if (m_Slots[0].batch != nullptr && m_Slots[0].batch != &m_OwnerCanvas->GetBatch())
                m_Slots[0].batch->listDirty = true;
            m_OwnerCanvas->MarkListDirtyUpward();
        }
        else if (m_Slots[0].batch != nullptr)
            m_Slots[0].batch->listDirty = true;
    }
    if ((mask & 0x80) && m_Slots[0].batch != nullptr)
        m_Slots[0].batch->listDirty = true;
    if ((mask & 0x0b) && m_OwnerCanvas != nullptr && m_OwnerCanvas->GetEffectiveRenderMode() != Canvas::kWorldSpace &&
        m_OwnerCanvas->GetEffectivePixelPerfect())
    {
        MessageData none;
        SendMessageAny(kOnRectTransformDimensionsChange, none);
    }
    // With a list change pending, marking single steps would be wasted, since AttachToCanvas marks
    // kAllElementBits.
    if (m_Slots[0].batch != nullptr && m_Slots[0].batch->listDirty)
        return;
    MarkDirty(kDirtyRect | kDirtyMatrix | kDirtyBatch);
}

void CanvasRenderer::CanvasGroupChanged() { MarkDirty(kDirtyGroupAlpha | kDirtyBatch); }

float ComputeGroupAlpha(Transform* from, Transform* stop, float base)
{
    float product = 1.0f;
    // The stop transform itself is not included. Enabled groups of 0.5 and 0.8 on the way up with
    // a base of 1 give 0.4.
    for (Transform* t = from; t != nullptr && t != stop; t = t->GetParent())
    {
        Ruvov::GameObject* gameObject = t->GetGameObjectPtr();
        auto* group = gameObject ? static_cast<CanvasGroup*>(gameObject->QueryComponentExactType(CanvasGroup::kClassID))
                                 : nullptr;
        // A disabled group is passed over entirely, so its ignore-parents flag does not end the
        // walk either.
        if (group == nullptr || !group->GetEnabled())
            continue;
        product *= group->GetAlpha();
        // Returns without the base: if the lower group of 0.5 ignores its parents, the result is
        // 0.5 whatever lies above it.
        if (group->GetIgnoreParentGroups())
            return product;
    }
    return product * base;
}

float ComputeCanvasAlpha(Canvas& canvas)
{
    // Each canvas multiplies the groups from itself up to its parent canvas, then takes the
    // parent's result as the base. A nested canvas at 0.5 under a parent at 0.8 gets 0.4; a root
    // canvas starts from 1.
    Canvas* parent = canvas.GetParentCanvas();
    return ComputeGroupAlpha(canvas.GetTransform(), parent ? parent->GetTransform() : nullptr,
                             parent ? ComputeCanvasAlpha(*parent) : 1.0f);
}
} // namespace UI
