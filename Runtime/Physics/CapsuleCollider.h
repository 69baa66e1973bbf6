#pragma once
// A capsule of m_Radius and full m_Height (caps included) around m_Center,
// its axis along the transform's X, Y or Z (m_Direction 0, 1, 2).
#include "Runtime/Physics/Collider.h"

class CapsuleCollider : public Collider
{
public:
    using Super = Collider;
    static constexpr int kClassID = 136;

    CapsuleCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    static const char* GetTypeString() { return "CapsuleCollider"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    // Fits the collider to the renderer or mesh bounds when there are any.
    void ResetToDefaultSetup() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    PhysicsKit::CCDSkeleton* CreateCCDSkeleton(float scale) override;
    void TransformChanged(int mask) override;
    bool GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, ColliderPose& out) override;
    void FetchPoseFromTransform() override;
    AABB GetBounds() override;

    void SetRadius(float radius);
    void SetHeight(float height);
    void SetCenter(const Vector3f& center);
    void SetDirection(int direction);
    // The kit's radius and cylinder height (length between the caps).
    void GetGlobalExtents(float& radius, float& height) const;
    // World position of the center and world rotation turned onto the axis.
    ColliderPose GetShapePose() const;

    float m_Radius = 0.0f;
    float m_Height = 0.0f;
    int m_Direction = 1;
    Vector3f m_Center{0.0f, 0.0f, 0.0f};
};
