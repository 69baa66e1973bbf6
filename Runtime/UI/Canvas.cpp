/*
 * Keeps a canvas linked into the tree of enabled canvases, sizes and places root canvases for the
 * screen or their camera, and rebuilds the element list that batching draws from. Hierarchy and
 * transform messages relink a canvas through UpdateParentCanvas, which files it either in the
 * manager's list or among its parent's children. Changes set dirty flags in m_Batch;
 * UpdateDrawOrder later collects the renderers below, puts a placeholder where a nested canvas
 * draws, sorts the children and renumbers the depths. Render mode, scale factor and pixels per
 * unit set on a nested canvas are passed up to the root.
 */
#include "Runtime/UI/Canvas.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Camera/Camera.h"
#include "Runtime/Core/Lifecycle/BehaviourTransfer.h"
#include "Runtime/Core/Lifecycle/GameObjectLookups.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/SceneObjectLookup.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Core/SceneLoad/SortingLayers.h"
#include "Runtime/Core/Serialize/TypeTreeTransfer.h"
#include "Runtime/Geometry/AABBUtility.h"
#include "Runtime/Graphics/Screen/ScreenManager.h"
#include "Runtime/Materials/Material.h"
#include "Runtime/Materials/ScriptMapper.h"
#include "Runtime/UI/CanvasManager.h"
#include "Runtime/UI/CanvasRenderer.h"
#include "Runtime/UI/RectTransform.h"

namespace UI
{
using Ruvov::Material;

namespace
{

bool IsEnabledAndActive(const Canvas* canvas) { return canvas != nullptr && canvas->IsAddedToManager(); }

void AddToList(Canvas* canvas)
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->AddCanvas(canvas);
}

void RemoveFromList(Canvas* canvas)
{
    if (CanvasManager* manager = GetCanvasManager())
        manager->RemoveCanvas(canvas);
}

Material* MakeDefaultMaterial(const char* shaderName, const char* name)
{
    Shader* shader = FindShaderInScriptMapper(shaderName);
    if (shader == nullptr)
        return nullptr;
    Material* material = Material::CreateWithShader(shader, kHideAndDontSave);
    material->SetName(name);
    return material;
}
} // namespace

Canvas::Canvas(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) { m_OverlayMatrix.SetIdentity(); }

Canvas::~Canvas()
{
    ClearBatchMeshes(m_BatchMeshes);
    m_Batch.Free();
    RemoveFromList(this);
}

void Canvas::RegisterClass()
{
    if (Object::ClassIDToRTTI(Behaviour::kClassID) == nullptr)
        Behaviour::RegisterClass();
    RegisterObjectClass<Canvas>("Canvas", false);
}

void Canvas::InitializeClass()
{
    using Ruvov::GameObject;
    GameObject::RegisterMessageHandler(
        kClassID, kOnTransformChanged,
        [](Object* receiver, int, MessageData& data) { static_cast<Canvas*>(receiver)->TransformChanged(data.GetInt()); },
        kIntParameter);
    GameObject::RegisterMessageHandler(
        kClassID, kOnCanvasHierarchyChanged,
        [](Object* receiver, int, MessageData&) {
            auto* canvas = static_cast<Canvas*>(receiver);
            // A canvas that is not in the manager stays unlinked: UpdateParentCanvas would put it
            // into a parent's child list or the manager's list while it is off.
            if (canvas->IsAddedToManager())
                canvas->UpdateParentCanvas();
        },
        kNoParameter);
    InitializeCanvasManager();
}

void Canvas::CleanupClass() { CleanupCanvasManager(); }

// The transfer kinds below all run through this one function. Binary reading depends on the order
// of these calls, so reordering them breaks existing data.
template <class TransferFunction> void Canvas::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_RenderMode, "m_RenderMode");
    transfer.Transfer(m_Camera, "m_Camera", 0x800);
    transfer.Transfer(m_PlaneDistance, "m_PlaneDistance");
    transfer.Transfer(m_PixelPerfect, "m_PixelPerfect");
    transfer.Transfer(m_ReceivesEvents, "m_ReceivesEvents");
    transfer.Transfer(m_OverrideSorting, "m_OverrideSorting");
    transfer.Transfer(m_OverridePixelPerfect, "m_OverridePixelPerfect");
    transfer.Align();
    transfer.Transfer(m_SortingLayerID, "m_SortingLayerID", 1);
    transfer.Transfer(m_SortingOrder, "m_SortingOrder", 1);
}

void Canvas::VirtualTransfer(BinaryWriteTransfer& transfer) { Transfer(transfer); }
void Canvas::VirtualTransfer(BinaryReadTransfer& transfer) { Transfer(transfer); }
void Canvas::VirtualTransfer(PPtrRemapTransfer& transfer) { Transfer(transfer); }
void Canvas::VirtualTransfer(TypeTreeTransfer& transfer)
{
    transfer.BeginTransfer("Base", "Canvas", this, kNoTransferMetaFlags);
    Transfer(transfer);
    transfer.EndTransfer();
}

Transform* Canvas::GetTransform() const
{
    // The object's one transform, found by class ID without a derivation test.
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? gameObject->GetTransform() : nullptr;
}

RectTransform* Canvas::GetRectTransform() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? static_cast<RectTransform*>(gameObject->QueryComponentExactType(RectTransform::kClassID))
                      : nullptr;
}

Canvas& Canvas::GetRootCanvas()
{
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas != nullptr)
        canvas = canvas->m_ParentCanvas;
    return *canvas;
}

Camera* Canvas::GetRootCamera() { return GetRootCanvas().m_Camera; }

// Camera mode without a camera, or with one since destroyed, counts as overlay, so a caller that
// gets kScreenSpaceCamera may use GetRootCamera without a null test.
int Canvas::GetEffectiveRenderMode()
{
    Canvas& root = GetRootCanvas();
    if (root.m_RenderMode == kScreenSpaceCamera && root.GetRootCamera() == nullptr)
        return kScreenSpaceOverlay;
    return root.m_RenderMode;
}

bool Canvas::GetEffectivePixelPerfect()
{
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas != nullptr && !canvas->m_OverridePixelPerfect)
        canvas = canvas->m_ParentCanvas;
    return canvas->m_PixelPerfect;
}

// The canvas from which draw depths are counted: the nearest one upwards, this one included, that
// overrides sorting, or else the root.
Canvas& Canvas::GetSortingCanvas()
{
    Canvas* canvas = this;
    while (canvas->m_ParentCanvas != nullptr && !canvas->m_OverrideSorting)
        canvas = canvas->m_ParentCanvas;
    return *canvas;
}

void Canvas::SetCamera(Camera* camera) { m_Camera = PPtr<Camera>(camera); }

void Canvas::BroadcastToHierarchy(const MessageIdentifier& message)
{
    if (Transform* transform = GetTransform())
    {
        MessageData none;
        transform->BroadcastMessageAny(message, none);
    }
}

void Canvas::SetRenderMode(int mode)
{
    if (m_ParentCanvas != nullptr)
        return m_ParentCanvas->SetRenderMode(mode);
    if (mode == m_RenderMode)
        return;
    m_RenderMode = mode;
    UpdateCanvasRectTransform(true);
}

void Canvas::SetScaleFactor(float value)
{
    if (m_ParentCanvas != nullptr)
        return m_ParentCanvas->SetScaleFactor(value);
    // std::max(0.0001f, value) would turn NaN into 0.0001, so NaN has to be turned away before it.
    if (std::isnan(value))
        return;
    // The lower limit keeps the divisions by m_ScaleFactor in UpdateCanvasRectTransform away from
    // zero; a factor of 0 or -2 becomes 0.0001.
    const float v = std::max(0.0001f, value);
    if (v == m_ScaleFactor)
        return;
    m_ScaleFactor = v;
    UpdateCanvasRectTransform(true);
    BroadcastToHierarchy(kOnRectTransformDimensionsChange);
}

void Canvas::SetReferencePixelsPerUnit(float value)
{
    if (m_ParentCanvas != nullptr)
        return m_ParentCanvas->SetReferencePixelsPerUnit(value);
    const float v = std::max(0.0001f, value);
    if (v == m_ReferencePixelsPerUnit || std::isnan(value))
        return;
    m_ReferencePixelsPerUnit = v;
    BroadcastToHierarchy(kOnRectTransformDimensionsChange);
}

// A canvas without elements may have no placeholder in its parent, since UpdateDrawOrder adds one
// only when it meets a renderer owned by that canvas or one nested in it. So the parent is marked
// too, and so on up to the first canvas that has elements.
void Canvas::MarkListDirtyUpward()
{
    for (Canvas* canvas = this; canvas != nullptr; canvas = canvas->m_ParentCanvas)
    {
        canvas->m_Batch.listDirty = true;
        if (canvas->m_Batch.elements.size() > 0)
            break;
    }
}

void Canvas::MarkBoundsDirtyUpward()
{
    for (Canvas* canvas = this; canvas != nullptr; canvas = canvas->m_ParentCanvas)
        canvas->m_BoundsDirty = true;
}

// Starts above this canvas's own transform, so it does not find itself. With A over B over C and B
// disabled, C's search meets B, goes on from B's parent and returns A.
Canvas* Canvas::FindParentCanvas()
{
    Transform* transform = GetTransform();
    Transform* from = transform ? transform->GetParent() : nullptr;
    while (from != nullptr)
    {
        Ruvov::GameObject* gameObject = from->GetGameObjectPtr();
        auto* found = gameObject ? static_cast<Canvas*>(FindAncestorComponentExactType(*gameObject, kClassID)) : nullptr;
        if (found == nullptr)
            return nullptr;
        if (IsEnabledAndActive(found))
            return found;
        Transform* foundTransform = found->GetTransform();
        from = foundTransform ? foundTransform->GetParent() : nullptr;
    }
    return nullptr;
}

void Canvas::EraseFromParentChildren(Canvas& parent)
{
    auto found = std::find(parent.m_ChildCanvases.begin(), parent.m_ChildCanvases.end(), this);
    if (found == parent.m_ChildCanvases.end())
        return;
    parent.m_ChildCanvases.erase(found);
    parent.m_Batch.listDirty = true;
}

// Moves the canvas from the place its old parent gave it to the one the new parent gives. A canvas
// without a parent or with m_OverrideSorting belongs in the manager's list, any other in its
// parent's m_ChildCanvases. A root that moves under another canvas, for example, leaves the
// manager's list and joins the children there.
void Canvas::UpdateParentCanvas()
{
    Canvas* newParent = FindParentCanvas();
    Canvas* oldParent = m_ParentCanvas;
    if (newParent == oldParent)
        return;
    if (oldParent != nullptr)
    {
        m_BoundsDirty = true;
        oldParent->MarkBoundsDirtyUpward();
    }
    if (newParent != nullptr)
        newParent->MarkBoundsDirtyUpward();

    if (oldParent == nullptr || m_OverrideSorting)
        RemoveFromList(this);
    else
        EraseFromParentChildren(*oldParent);

    if (newParent == nullptr || m_OverrideSorting)
        AddToList(this);
    else
    {
        newParent->m_ChildCanvases.push_back(this);
        newParent->m_Batch.listDirty = true;
    }
    m_ParentCanvas = newParent;
}

void Canvas::AddToManager()
{
    // Listed as a root at first. The broadcast then has this canvas and those below look for their
    // parents, and UpdateParentCanvas takes it off the list if it finds one and does not override
    // sorting.
    AddToList(this);
    BroadcastToHierarchy(kOnCanvasHierarchyChanged);
    CacheWorldToLocal();
    m_Batch.batchDirty = m_Batch.listDirty = true;
    if (m_ParentCanvas != nullptr)
        m_ParentCanvas->m_Batch.batchDirty = m_ParentCanvas->m_Batch.listDirty = true;
}

void Canvas::RemoveFromManager()
{
    // The list to leave depends on m_ParentCanvas, so this comes before the pointer is cleared
    // below. The broadcast has nested canvases look for their parent again.
    if (m_ParentCanvas == nullptr || m_OverrideSorting)
        RemoveFromList(this);
    else
        EraseFromParentChildren(*m_ParentCanvas);
    BroadcastToHierarchy(kOnCanvasHierarchyChanged);
    m_ParentCanvas = nullptr;
    ClearBatchMeshes(m_BatchMeshes);
    m_Batch.Free();
    ReleaseRenderers();
}

// The renderers below forget this canvas, so that none keeps a pointer to a
// canvas that has left or is gone; they find their canvas again on the next
// element-list rebuild.
void Canvas::ReleaseRenderers()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr)
        return;
    DynamicArray<Ruvov::Component*> found;
    GetComponentsExactTypeInChildren(*gameObject, CanvasRenderer::kClassID, found);
    for (Ruvov::Component* renderer : found)
        static_cast<CanvasRenderer*>(renderer)->DetachFromCanvas(*this);
}

void Canvas::AwakeFromLoad(AwakeFromLoadMode mode)
{
    // Awaking the base can run code that destroys this object, so it is looked up again by ID and
    // only self is used from there on.
    const int selfID = GetInstanceID();
    Super::AwakeFromLoad(mode);
    Canvas* self = LookUpAgain<Canvas>(selfID);
    if (self == nullptr)
        return;
    self->m_Batch.batchDirty = self->m_Batch.listDirty = true;
    if (self->IsAddedToManager() && mode == 0)
    {
        self->UpdateCanvasRectTransform(true);
        self->BroadcastToHierarchy(kOnRectTransformDimensionsChange);
    }
    if ((mode & (0x1 | 0x4 | 0x8)) != 0)
        self->m_CachedSortingLayerValue = int16_t(GetSortingLayerValueFromUniqueID(self->m_SortingLayerID));
}

void Canvas::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    if (operation != kNormalDeactivate)
        ReleaseRenderers();
}

void Canvas::CheckConsistency()
{
    Super::CheckConsistency();
    m_ScaleFactor = std::max(0.001f, m_ScaleFactor);
    // Brings the lists into line after a change of m_OverrideSorting in the data: a nested canvas
    // that overrides sorting moves to the manager's list, and one that no longer does moves back
    // under its parent.
    if (m_ParentCanvas != nullptr)
    {
        std::vector<Canvas*>& siblings = m_ParentCanvas->m_ChildCanvases;
        const bool listed = std::find(siblings.begin(), siblings.end(), this) != siblings.end();
        if (listed && m_OverrideSorting)
        {
            EraseFromParentChildren(*m_ParentCanvas);
            AddToList(this);
        }
        else if (!listed && !m_OverrideSorting)
        {
            siblings.push_back(this);
            m_ParentCanvas->m_Batch.listDirty = true;
            RemoveFromList(this);
        }
    }
    if (m_RenderMode == kScreenSpaceOverlay)
        if (CanvasManager* manager = GetCanvasManager())
            manager->SortCanvases();
}

void Canvas::TransformChanged(int mask)
{
    if (!IsAddedToManager())
        return;
    if (mask & 0x20)
        UpdateParentCanvas();
    if ((mask & 0x80) && m_ParentCanvas != nullptr)
        m_ParentCanvas->m_Batch.listDirty = true;
    MarkRenderersMoved();
    CacheWorldToLocal();
}

void Canvas::CacheWorldToLocal()
{
    if (Transform* transform = GetTransform())
        m_Batch.canvasWorldToLocal = transform->GetWorldToLocalMatrix();
}

void Canvas::MarkRenderersMoved()
{
    Transform* root = GetTransform();
    if (root == nullptr)
        return;
    std::vector<Transform*> stack{root};
    while (!stack.empty())
    {
        Transform* t = stack.back();
        stack.pop_back();
        Ruvov::GameObject* gameObject = t->GetGameObjectPtr();
        if (gameObject == nullptr)
            continue;
        Object* canvas = gameObject->QueryComponentExactType(kClassID);
        if (canvas != nullptr && canvas != this)
            continue;
        if (auto* renderer = static_cast<CanvasRenderer*>(gameObject->QueryComponentExactType(CanvasRenderer::kClassID)))
            renderer->MarkCanvasMoved();
        for (int i = t->GetChildCount() - 1; i >= 0; --i)
            if (Transform* child = t->GetChild(i))
                stack.push_back(child);
    }
}

// Gives a root screen-space canvas its size, scale and place, then goes on to the nested canvases.
// With a 1920 by 1080 screen and a scale factor of 2, an overlay rect becomes 960 by 540 at scale
// 2, which covers the same pixels.
void Canvas::UpdateCanvasRectTransform(bool placeAtCamera)
{
    RectTransform* rect = GetRectTransform();
    if ((m_RenderMode == kScreenSpaceOverlay || m_RenderMode == kScreenSpaceCamera) && m_ParentCanvas == nullptr &&
        rect != nullptr)
    {
        rect->SetAnchorMin(Vector2f{0, 0});
        rect->SetAnchorMax(Vector2f{0, 0});
        rect->SetPivot(Vector2f{0.5f, 0.5f});
        const float s = m_ScaleFactor;
        const int mode = GetEffectiveRenderMode();
        float w = 0, h = 0, scale = s;
        if (mode == kScreenSpaceCamera)
        {
            // Not null here, as GetEffectiveRenderMode reports camera mode only when the root has
            // a camera.
            Camera* camera = GetRootCamera();
            const Rectf pixels = camera->GetCameraRect(true);
            w = pixels.width;
            h = pixels.height;
            float unitsPerPixel = 1;
            // With a height of zero unitsPerPixel stays 1, so the divisions below cannot yield
            // infinity.
            if (h != 0 && !std::isnan(h))
            {
                // World height in view divided by pixel height. Orthographic size 5 over 1000
                // pixels gives 0.01. A 60 degree camera at plane distance 100 sees 2 * 100 *
                // tan(30 degrees), about 115.5 units, so 0.1155 per pixel.
                if (camera->GetOrthographic())
                    unitsPerPixel = 2 * camera->GetOrthographicSize() / h;
                else
                    unitsPerPixel = float(2.0 * double(m_PlaneDistance) *
                                          std::tan(double(camera->GetFieldOfView() * 0.5f / 360.0f * 2.0f * 3.1415927f)) /
                                          double(h));
            }
            scale = unitsPerPixel * s;
        }
        else
        {
            if (ScreenManager* screen = GetScreenManagerPtr())
            {
                w = float(screen->GetWidth());
                h = float(screen->GetHeight());
            }
        }
        const Vector2f size{w / s, h / s};
        if (!(rect->GetSizeDelta().x == size.x && rect->GetSizeDelta().y == size.y))
            rect->SetSizeDelta(size);
        uint32_t mask = 0;
        const Vector3f& localScale = rect->GetLocalScale();
        if (!(localScale.x == scale && localScale.y == scale && localScale.z == scale))
        {
            // Written without a notification; the cache and transform type must then be refreshed
            // by hand, and the bit in mask lets one message at the end report these changes
            // together.
            rect->SetLocalValuesRaw(rect->GetLocalPosition(), rect->GetLocalRotation(), Vector3f(scale, scale, scale));
            rect->InvalidateTransformCache();
            rect->RecalculateTransformType();
            mask |= 0x08;
        }
        if (mode == kScreenSpaceOverlay)
        {
            // With both anchors at the corner and the pivot in the middle, half the size centres
            // the canvas: 960, 540 on a 1920 by 1080 screen.
            rect->SetAnchoredPosition(Vector2f{w * 0.5f, h * 0.5f});
            const Quaternionf identity(0, 0, 0, 1);
            if (!(rect->GetRotation() == identity))
            {
                rect->SetRotationWithoutNotification(identity);
                mask |= 0x02;
            }
        }
        else if (placeAtCamera)
            PlaceInFrontOfCamera(mask);
        if (mask != 0)
            rect->SendTransformChanged(mask);
    }
    // Loops over a copy, because messages sent on the way can relink canvases and change
    // m_ChildCanvases.
    for (Canvas* child : std::vector<Canvas*>(m_ChildCanvases))
        child->UpdateCanvasRectTransform(true);
}

void Canvas::PlaceInFrontOfCamera(uint32_t& mask)
{
    if (m_ParentCanvas != nullptr || GetEffectiveRenderMode() != kScreenSpaceCamera)
        return;
    Transform* t = GetTransform();
    Camera* camera = GetRootCamera();
    Ruvov::GameObject* cameraObject = camera->GetGameObjectPtr();
    Transform* c = cameraObject ? cameraObject->QueryComponent<Transform>() : nullptr;
    // A canvas above its own camera would carry the camera along when moved, and would then be out
    // of place again.
    if (t == nullptr || c == nullptr || c == t || c->IsChildOf(t))
        return;
    const Quaternionf rotation = c->GetRotation();
    // The plane lies m_PlaneDistance along the camera's own z axis: a camera at (0, 1, -10)
    // without rotation and a distance of 100 put the canvas at (0, 1, 90).
    const Vector3f position = c->GetPosition() + RotateVectorByQuat(rotation, Vector3f(0, 0, m_PlaneDistance));
    if (!(position == t->GetPosition()))
    {
        t->SetPositionWithoutNotification(position);
        mask |= 0x01;
    }
    if (!(rotation == t->GetRotation()))
    {
        t->SetRotationWithoutNotification(rotation);
        mask |= 0x02;
    }
}

void Canvas::UpdateCameraCanvasTransform()
{
    uint32_t mask = 0;
    PlaceInFrontOfCamera(mask);
    if (mask != 0)
        if (Transform* t = GetTransform())
            t->SendTransformChanged(mask);
}

// Adds an element without vertices that holds a nested canvas's place in the draw order. Its rect
// is that canvas's rectangle brought into this canvas's space, the upright box around it if it is
// rotated.
void Canvas::AppendNestedPlaceholder(Canvas& nested)
{
    BatchElement element;
    element.ownerIndex = 0;
    element.isNestedCanvas = true;
    Matrix4x4f nestedToWorld;
    nestedToWorld.SetIdentity();
    if (Transform* t = nested.GetTransform())
        nestedToWorld = t->GetLocalToWorldMatrix();
    MultiplyMatrices3x4(m_Batch.canvasWorldToLocal, nestedToWorld, element.matrix);
    Rectf r;
    if (RectTransform* rect = nested.GetRectTransform())
        r = rect->GetRect();
    element.localBounds.Encapsulate(Vector3f(r.x, r.y, 0));
    element.localBounds.Encapsulate(Vector3f(r.x + r.width, r.y + r.height, 0));
    AABB box;
    TransformAABBSlow(ToAABB(element.localBounds), element.matrix, box);
    element.rect = Rectf(box.m_Center.x - box.m_Extent.x, box.m_Center.y - box.m_Extent.y, 2 * box.m_Extent.x,
                         2 * box.m_Extent.y);
    m_Batch.elements.push_back(element);
}

// Rebuilds the element list from the renderers below. Masks still open are kept on a stack and
// closed at the first renderer outside them, so that each opening is matched by a close after the
// mask's last descendant. Renderers of nested canvases lead to a placeholder for their canvas.
void Canvas::UpdateDrawOrder()
{
    if (!m_Batch.listDirty)
        return;
    DynamicArray<Ruvov::Component*> found;
    if (Ruvov::GameObject* gameObject = GetGameObjectPtr())
        GetComponentsExactTypeInChildren(*gameObject, CanvasRenderer::kClassID, found);
    m_Batch.Clear();
    for (Canvas* child : m_ChildCanvases)
        child->m_OrderIndex = -1;
    int placed = 0;
    std::vector<CanvasRenderer*> masks;
    auto closeTop = [&] {
        masks.back()->AttachToCanvas(*this, CanvasRenderer::kAttachMaskClose);
        masks.pop_back();
    };
    for (Ruvov::Component* component : found)
    {
        auto* r = static_cast<CanvasRenderer*>(component);
        Ruvov::GameObject* rObject = r->GetGameObjectPtr();
        Transform* rTransform = rObject ? rObject->QueryComponent<Transform>() : nullptr;
        // Closes each mask on top whose transform is not above r. For a mask M with child A and
        // sibling B, A leaves M open, and B closes it before B itself is attached.
        while (!masks.empty() && masks.back() != r)
        {
            Ruvov::GameObject* mObject = masks.back()->GetGameObjectPtr();
            Transform* mTransform = mObject ? mObject->QueryComponent<Transform>() : nullptr;
            Transform* rParent = rTransform ? rTransform->GetParent() : nullptr;
            if (mTransform != nullptr && rParent != nullptr && (rParent == mTransform || rParent->IsChildOf(mTransform)))
                break;
            closeTop();
        }
        const bool isMask = r->GetIsMask();
        if (isMask)
            masks.push_back(r);
        Canvas* owner = r->AttachToCanvas(*this, isMask ? CanvasRenderer::kAttachMask : CanvasRenderer::kAttachPlain);
        if (owner == nullptr || owner == this)
            continue;
        // Climbs to the canvas directly below this one, since that one gets the placeholder: for a
        // renderer in C, nested in B, nested in this canvas, n ends at B.
        Canvas* n = owner;
        while (n->m_ParentCanvas != nullptr && n->m_ParentCanvas != this)
            n = n->m_ParentCanvas;
        // The first renderer met places the child canvas; later ones find its index already set
        // and add no second placeholder.
        if (n->m_OrderIndex == -1)
        {
            AppendNestedPlaceholder(*n);
            n->m_OrderIndex = float(placed++);
        }
    }
    while (!masks.empty())
        closeTop();
    std::sort(m_ChildCanvases.begin(), m_ChildCanvases.end(), &ChildCanvasLess);
    UpdateAbsoluteDepths();
    m_Batch.batchDirty = true;
    m_Batch.listDirty = false;
}

void Canvas::UpdateDrawOrderInHierarchy()
{
    UpdateDrawOrder();
    for (Canvas* child : std::vector<Canvas*>(m_ChildCanvases))
        child->UpdateDrawOrderInHierarchy();
}

// Orders by sorting layer (passed over when a is an overlay canvas), then sorting order, then
// place among the elements. A child without a placeholder has index -1 and goes last: 2, -1, 0
// sort to 0, 2, -1. Two with -1 compare as equal.
bool Canvas::ChildCanvasLess(const Canvas* a, const Canvas* b)
{
    if (a->m_RenderMode != kScreenSpaceOverlay && a->m_CachedSortingLayerValue != b->m_CachedSortingLayerValue)
        return a->m_CachedSortingLayerValue < b->m_CachedSortingLayerValue;
    if (a->m_SortingOrder != b->m_SortingOrder)
        return a->m_SortingOrder < b->m_SortingOrder;
    if (a->m_OrderIndex == -1)
        return false;
    return b->m_OrderIndex == -1 || a->m_OrderIndex < b->m_OrderIndex;
}

namespace
{
// Counts through a canvas and its nested canvases with one shared counter. If the slots have
// element indices 0 and 2 and the one child has two slots, the first slot gets 0, the child's get
// 1 and 2, and the second slot gets 3.
void NumberCanvas(Canvas& canvas, int& counter)
{
    const std::vector<Canvas*>& children = canvas.GetChildCanvases();
    size_t j = 0, i = 0;
    for (BatchSlot* slot : canvas.GetBatch().slots)
    {
        // Slots are in element order; a slot's element index counts placeholders too.
        while (slot != nullptr && j < size_t(slot->elementIndex) && i < children.size())
        {
            NumberCanvas(*children[i++], counter);
            ++j;
        }
        if (slot != nullptr)
            slot->absoluteDepth = counter++;
        ++j;
    }
    while (i < children.size())
        NumberCanvas(*children[i++], counter);
}
} // namespace

// Numbers the whole tree from the sorting canvas, not just this canvas, since one more element
// here shifts the depths that follow.
void Canvas::UpdateAbsoluteDepths()
{
    int counter = 0;
    NumberCanvas(GetSortingCanvas(), counter);
}

namespace
{
// The material kept under id for the engine run, made when it is gone.
Material* DefaultMaterial(int& id, const char* shaderName, const char* name)
{
    // A destroyed material's ID resolves to null, and a new one is made. If the shader is missing
    // the ID becomes 0, so the next call tries again.
    if (Material* material = PPtr<Material>(id))
        return material;
    Material* material = MakeDefaultMaterial(shaderName, name);
    id = material != nullptr ? material->GetInstanceID() : 0;
    return material;
}
} // namespace

Material* Canvas::GetDefaultCanvasMaterial()
{
    CanvasManager* manager = GetCanvasManager();
    return manager ? DefaultMaterial(manager->GetDefaultMaterialIDs().ui, "UI/Default", "Default UI Material") : nullptr;
}

Material* Canvas::GetDefaultCanvasTextMaterial()
{
    CanvasManager* manager = GetCanvasManager();
    return manager ? DefaultMaterial(manager->GetDefaultMaterialIDs().text, "UI/Default Font", "Default Text Material")
                   : nullptr;
}
} // namespace UI
