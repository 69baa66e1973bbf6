#pragma once
// The transform of every UI element: a Transform that also places a rectangle
// inside its parent's rectangle by two anchors, an anchored position, a size
// delta and a pivot. It caches its rectangle (relative to its pivot) and the
// local position derived from it, updates its child rect transforms when the
// rectangle changes and tells its game object's components with
// "OnRectTransformDimensionsChange", deepest descendants first.
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector2.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/UI/RectTransformMath.h"

namespace UI
{
class RectTransform : public Transform
{
public:
    static constexpr int kClassID = kRectTransformClassID;
    using Super = Transform;

    // UpdateCachedRect result bits.
    enum : int
    {
        kLocalPositionChanged = 1,
        kRectChanged = 2,
    };

    RectTransform(MemoryLabel label, ObjectCreationMode mode);
    ~RectTransform() override;
    static void RegisterClass();
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void SupportedMessagesDidChange(uint32_t mask) override;
    void Deactivate(DeactivateOperation operation) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    // Re-parenting hooks of Transform::SetParent.
    void GetRectAndPosition(Vector3f& worldPosition, Rectf& rect) override;
    void RestoreRectAndPosition(const Vector3f& worldPosition, const Rectf& rect) override;
    void SetAnchoredPosition(float x, float y) override { SetAnchoredPosition(Vector2f{x, y}); }

    // The rectangle in local space; computed first while the cache is all zero.
    const Rectf& GetRect();
    const Rectf& GetCachedRect() const { return m_CachedRect; }
    int UpdateCachedRect();
    void UpdateAndNotifyDimensionsChange();
    // Asks the script side to re-apply the values layout components drive.
    void SendReapplyDrivenProperties();
    // "OnTransformChanged" with its change mask.
    void TransformChanged(int mask);

    const RectLayout& GetLayout() const { return m_Layout; }
    const Vector2f& GetAnchorMin() const { return m_Layout.anchorMin; }
    const Vector2f& GetAnchorMax() const { return m_Layout.anchorMax; }
    const Vector2f& GetAnchoredPosition() const { return m_Layout.anchoredPosition; }
    const Vector2f& GetSizeDelta() const { return m_Layout.sizeDelta; }
    const Vector2f& GetPivot() const { return m_Layout.pivot; }
    // Each stores a value not approximately equal to the current one, then
    // updates the rectangle and notifies.
    void SetAnchorMin(const Vector2f& value) { SetLayoutValue(m_Layout.anchorMin, value); }
    void SetAnchorMax(const Vector2f& value) { SetLayoutValue(m_Layout.anchorMax, value); }
    void SetAnchoredPosition(const Vector2f& value) { SetLayoutValue(m_Layout.anchoredPosition, value); }
    void SetSizeDelta(const Vector2f& value) { SetLayoutValue(m_Layout.sizeDelta, value); }
    void SetPivot(const Vector2f& value) { SetLayoutValue(m_Layout.pivot, value); }

private:
    Rectf m_CachedRect;
    RectLayout m_Layout;

    Rectf GetParentRect();
    Rectf ComputeRectInParent() { return RectInParent(GetParentRect(), m_Layout); }
    void SetLayoutValue(Vector2f& field, const Vector2f& value);
};

// Recomputes the child rect transforms of `transform`, descending into and
// notifying only those whose rectangle changed, deepest first; plain
// transforms are skipped with their subtrees.
void UpdateChildRectTransforms(Transform& transform);
} // namespace UI
