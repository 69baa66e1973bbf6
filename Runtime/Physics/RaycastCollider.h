#pragma once
// A short ray segment: from m_Center down m_Length along the transform's
// local Y axis, as a capsule of near-zero radius (0.05 as a trigger). It
// adds no mass to its rigidbody and stays on the actor it was made on
// when re-parented, until it is re-created.
#include "Runtime/Physics/Collider.h"

class RaycastCollider : public Collider
{
public:
    using Super = Collider;
    static constexpr int kClassID = 140;

    RaycastCollider(MemoryLabel label, ObjectCreationMode mode) : Collider(label, mode) {}
    static const char* GetTypeString() { return "RaycastCollider"; }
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
    void SetIsTrigger(bool trigger) override;
    void TransformChanged(int mask) override;
    bool GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, ColliderPose& out) override;
    void FetchPoseFromTransform() override;

    void SetLength(float length);
    void SetCenter(const Vector3f& center);
    // max(1e-5, |length * world Y scale|).
    float GetGlobalLength() const;

    Vector3f m_Center{0.0f, 0.0f, 0.0f};
    float m_Length = 1.0f;

private:
    ColliderPose GetShapePose() const;
    float GetShapeRadius() const;
};
