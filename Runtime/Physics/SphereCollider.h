#pragma once
// A sphere of m_Radius around m_Center, scaled by the largest world scale.
#include "Runtime/Physics/Collider.h"

class SphereCollider : public Collider
{
public:
    using Super = Collider;
    static constexpr int kClassID = 135;

    SphereCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    static const char* GetTypeString() { return "SphereCollider"; }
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
    void SetCenter(const Vector3f& center);
    // max(1e-5, |radius * largest |world scale||).
    float GetGlobalRadius() const;

    float m_Radius = 0.0f;
    Vector3f m_Center{0.0f, 0.0f, 0.0f};
};
