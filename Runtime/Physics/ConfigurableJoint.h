/*
 * Holds the joint's settings as public fields in user units and hands them to the kit as one
 * descriptor. Writing a field does not by itself touch a live kit joint: Create passes the
 * settings on, and ApplyJointFrames refreshes the frames. SetSecondaryAxis does both steps for its
 * own field.
 */
#pragma once
// A joint exposing every motion, limit, drive and target of the kit's
// six-degrees-of-freedom joint. Motions: 0 locked, 1 limited, 2 free;
// angles in degrees. Axes may be given in world space, and the two bodies
// may be swapped in the kit.
#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Physics/Joint.h"

class ConfigurableJoint : public Joint
{
public:
    using Super = Joint;
    static constexpr int kClassID = 153;

    ConfigurableJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    static const char* GetTypeString() { return "ConfigurableJoint"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void SetEnableCollision(bool enable) override;
    void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;
    // The mask picks which parts of the frames are recomputed; the others keep their live values.
    void ApplyJointFrames(int mask) override;
    void SetSecondaryAxis(const Vector3f& axis);

    int m_XMotion = 2, m_YMotion = 2, m_ZMotion = 2;
    int m_AngularXMotion = 2, m_AngularYMotion = 2, m_AngularZMotion = 2;
    SoftJointLimit m_LinearLimit;
    SoftJointLimit m_LowAngularXLimit, m_HighAngularXLimit;
    SoftJointLimit m_AngularYLimit, m_AngularZLimit;
    JointDrive m_XDrive, m_YDrive, m_ZDrive;
    JointDrive m_AngularXDrive, m_AngularYZDrive, m_SlerpDrive;
    int m_ProjectionMode = 0;
    float m_ProjectionDistance = 0.1f;
    float m_ProjectionAngle = 5.0f;
    // Zero drives twist and swing separately through m_AngularXDrive and m_AngularYZDrive; any
    // other value turns on m_SlerpDrive.
    int m_RotationDriveMode = 0;
    bool m_ConfiguredInWorldSpace = false;
    // Moves the own body from index 0 to index 1 in the descriptor, so its frames must move with
    // it.
    bool m_SwapBodies = false;
    Vector3f m_TargetPosition{0, 0, 0};
    Quaternionf m_TargetRotation = Quaternionf::identity();
    Vector3f m_TargetVelocity{0, 0, 0};
    Vector3f m_TargetAngularVelocity{0, 0, 0};
    Vector3f m_SecondaryAxis{0, 1, 0};

private:
    void SetupD6Desc(PhysicsKit::D6JointDesc& desc) const;
    void FinalizeJoint(PhysicsKit::D6JointDesc& desc);
};
