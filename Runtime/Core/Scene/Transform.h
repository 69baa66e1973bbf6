#pragma once
// The component that places a game object in the scene and links game objects
// into a tree. Local values are the source of truth; the local-to-world matrix
// is cached per transform and rebuilt lazily along the parent chain.
#include <cstdint>

#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Rect.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Memory/DynamicArray.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Core/Scene/TransformTypes.h"

class Transform : public Ruvov::Component
{
public:
    static constexpr int kClassID = 4;
    static constexpr int kRectTransformClassID = 224;
    using Super = Ruvov::Component;
    static constexpr const char* kPPtrTypeName = "PPtr<Transform>";
    using ChildList = DynamicArray<CachedPPtr<Transform>>; // label 57

    Transform(MemoryLabel label, ObjectCreationMode mode);
    ~Transform() override;
    static void RegisterClass();

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    int GetClassIDVirtual() const override { return kClassID; }
    uint32_t CalculateSupportedMessages() override;
    void SupportedMessagesDidChange(uint32_t mask) override;
    template <class TransferFunction> void Transfer(TransferFunction& transfer);
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;

    bool IsRectTransform() const { return GetClassID() == kRectTransformClassID; }

    // Hooks of the rect transform (class 224), called only on one: what
    // re-parenting records and restores, and the anchored position a merge
    // hands over. A plain transform has no rectangle.
    virtual void GetRectAndPosition(Vector3f& /*worldPosition*/, Rectf& /*rect*/) {}
    virtual void RestoreRectAndPosition(const Vector3f& /*worldPosition*/, const Rectf& /*rect*/) {}
    virtual void SetAnchoredPosition(float /*x*/, float /*y*/) {}

    // Hierarchy (TransformHierarchy.cpp).
    // Moves whenever any transform's parent or child list may have changed,
    // so caches of child lists can tell they are stale.
    static uint32_t GetHierarchyEpoch();
    static void AdvanceHierarchyEpoch();
    Transform* GetParent();
    int GetChildCount() const { return int(m_Children.size()); }
    Transform* GetChild(int index);
    // Writable access: counted as a change.
    ChildList& GetChildrenInternal();
    void SetParentInternal(Transform* parent);
    bool SetParent(Transform* newParent, uint32_t options = kWorldPositionStays);
    void RemoveFromParent(int mode);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    void RemoveChildNoNotify(Transform* child);
    int FindChild(const Transform* child) const; // child count when absent
    bool IsChildOf(Transform* ancestor);
    int GetParentCount();
    Transform* FindByRelativePath(const char* path);
    void BroadcastMessageAny(const MessageIdentifier& message, MessageData& data);

    // Change notification (TransformNotification.cpp).
    void SendTransformChanged(uint32_t mask);
    void SendPendingTransformChanges();
    void InvalidateTransformCache();
    void SendBeforeParentChanged();
    uint8_t GetPendingChangeMask() const { return m_PendingChangeMask; }
    void AddPendingChanges(uint8_t bits) { m_PendingChangeMask |= bits; }
    uint8_t WantsChangeMessage() const { return m_WantsChangeMessage; }
    void SetWantsChangeMessage(uint8_t value) { m_WantsChangeMessage = value; }
    bool HasChanged() const { return m_ChangedFlag; }
    void ClearChanged() { m_ChangedFlag = false; }

    // Local values and scale kind.
    const Vector3f& GetLocalPosition() const { return m_LocalPosition; }
    const Quaternionf& GetLocalRotation() const { return m_LocalRotation; }
    const Vector3f& GetLocalScale() const { return m_LocalScale; }
    uint8_t GetScaleKind() const { return m_ScaleKind; }
    bool IsCacheValid() const { return m_CacheValid; }
    void RecalculateTransformType();
    uint8_t CombineScaleKind(uint8_t kind);

    // World space getters (TransformSpace.cpp).
    Vector3f GetPosition();
    Quaternionf GetRotation();
    void GetPositionAndRotation(Vector3f& position, Quaternionf& rotation);
    uint8_t GetPositionAndRotationWithScaleKind(Vector3f& position, Quaternionf& rotation);
    Vector3f GetLocalEulerAngles() const;
    Matrix3x3f GetWorldRotationAndScale();
    Matrix3x3f GetWorldScale();
    Vector3f GetWorldScaleLossy();
    Vector3f TransformPoint(const Vector3f& point);
    Vector3f InverseTransformPoint(const Vector3f& point);
    Vector3f TransformDirection(const Vector3f& direction);
    Vector3f InverseTransformDirection(const Vector3f& direction);
    Vector3f TransformPointWithLocalOffset(const Vector3f& position, const Vector3f& localOffset);

    // Setters that notify.
    void SetLocalPosition(const Vector3f& position);
    void SetLocalRotation(const Quaternionf& rotation);
    void SetLocalEulerAngles(const Vector3f& degrees);
    void SetLocalScale(const Vector3f& scale);
    void SetLocalTRS(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void SetRotationUnnormalized(const Quaternionf& rotation);
    void SetPositionAndRotation(const Vector3f& position, const Quaternionf& rotation);
    void SetPositionWithLocalOffset(const Vector3f& position, const Vector3f& localOffset);
    void RotateAround(const Vector3f& worldAxis, float radians);

    // Silent setters: the caller notifies afterwards.
    void SetPositionWithoutNotification(const Vector3f& position);
    void SetRotationWithoutNotification(const Quaternionf& rotation);
    void SetPositionAndRotationWithoutNotification(const Vector3f& position, const Quaternionf& rotation);
    void SetWorldRotationAndScale(const Matrix3x3f& target);
    // Raw stores for repair and merging; no normalisation, no notification.
    void SetLocalValuesRaw(const Vector3f& position, const Quaternionf& rotation, const Vector3f& scale);

    // Deferred setters: record pending bits for SendPendingTransformChanges.
    void SetLocalPositionDeferred(const Vector3f& position);
    void SetLocalRotationDeferred(const Quaternionf& rotation);
    void SetLocalScaleDeferred(const Vector3f& scale);

    // Matrices (TransformMatrix.cpp).
    uint8_t CalculateLocalMatrix(Matrix4x4f& out) const;
    uint8_t CalculateTransformMatrix(Matrix4x4f& out);
    Matrix4x4f GetLocalToWorldMatrix();
    Matrix4x4f GetWorldToLocalMatrix();
    Matrix4x4f GetLocalToWorldMatrixNoScale();
    Matrix4x4f GetWorldToLocalMatrixNoScale();
    uint8_t GetWorldScaleMatrix(Matrix4x4f& out);
    uint8_t CalculateTransformMatrixAndScale(Matrix4x4f& matrix, Matrix4x4f& scale, float& uniformScale);
    uint8_t CalculateTransformMatrixIterative(Matrix4x4f& out);

private:
    Quaternionf m_LocalRotation;
    Vector3f m_LocalPosition;
    Vector3f m_LocalScale;
    Matrix4x4f m_CachedLocalToWorld;
    uint8_t m_CachedScaleKind = 0;
    bool m_CacheValid = false;
    bool m_ChangedFlag = false;
    uint8_t m_PendingChangeMask = TransformChangeMask::PositionChanged | TransformChangeMask::RotationChanged |
                                  TransformChangeMask::ScaleChanged;
    uint8_t m_ScaleKind = 0;
    uint8_t m_WantsChangeMessage = 0;
    ChildList m_Children;
    CachedPPtr<Transform> m_Father;

    bool RelinkToParent(Transform* newParent, uint32_t options);
    void RepairCycleThroughParent();
    void LeaveHierarchyAsStray(Ruvov::GameObject& owner);
    void RepairChildren();
};

// Finds a transform by a path whose first component names an active game object.
Transform* FindActiveTransformByPath(const char* path);
