#pragma once
// A box of m_Size (full size) around m_Center in the transform's space,
// scaled by the world scale.
#include "Runtime/Physics/Collider.h"

class BoxCollider : public Collider
{
public:
    using Super = Collider;
    static constexpr int kClassID = 65;

    BoxCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    static const char* GetTypeString() { return "BoxCollider"; }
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

    void SetSize(const Vector3f& size);
    void SetCenter(const Vector3f& center);
    // Per axis |world scale * size / 2|.
    Vector3f GetGlobalExtents() const;

    Vector3f m_Center{0.0f, 0.0f, 0.0f};
    Vector3f m_Size{0.0f, 0.0f, 0.0f};
};
