#pragma once
// The collider of a vehicle wheel: a kit wheel shape on its rigidbody's
// actor with a suspension spring and travel, a wheel mass and two tire
// curves. Setters change the shape in place and wake the actor; sizes scale
// by the world scale's y. Without a rigidbody there is no shape.
#include "Runtime/Physics/Collider.h"
#include "Runtime/Physics/JointTypes.h"

namespace PhysicsKit
{
struct TireFunctionDesc;
}

class WheelCollider : public Collider
{
public:
    using Super = Collider;
    static constexpr int kClassID = 146;
    static constexpr float kMinWheelSize = 1e-5f;
    static constexpr uint16_t kWheelMaterialIndex = 2;

    WheelCollider(MemoryLabel label, ObjectCreationMode mode);
    static const char* GetTypeString() { return "WheelCollider"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    // Fits centre and radius to the renderer or mesh bounds when there are any.
    void ResetToDefaultSetup() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    bool SupportsMaterial() const override { return false; }
    void Create(Rigidbody* ignore) override;
    void ScaleChanged() override;
    bool GetRelativeToParentPositionAndRotation(Transform& transform, Transform& parent, ColliderPose& out) override;
    void TransformChanged(int mask) override;
    void FetchPoseFromTransform() override;

    void SetCenter(const Vector3f& center);
    void SetRadius(float radius);
    void SetSuspensionDistance(float distance);
    void SetSuspensionSpring(const JointSpring& spring);
    void SetForwardFriction(const WheelFrictionCurve& curve);
    void SetSidewaysFriction(const WheelFrictionCurve& curve);
    // At least 1e-5.
    void SetMass(float mass);
    float GetScaledRadius() const;
    float GetScaledSuspensionDistance() const;

    Vector3f m_Center{0, 0, 0};
    float m_Radius = 1.0f;
    float m_SuspensionDistance = 0.1f;
    JointSpring m_SuspensionSpring{1.0f, 0.0f, 0.0f};
    float m_Mass = 1.0f;
    WheelFrictionCurve m_ForwardFriction;
    WheelFrictionCurve m_SidewaysFriction;

private:
    float ScaleY() const;
    void WakeActor();
    void PushMass();
};
