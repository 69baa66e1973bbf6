/*
 * Declares a joint that keeps its limits and drive in public fields and overrides the base's steps
 * for creation, frames and collision. Writing a limit or drive field alone does not touch a live
 * joint; Create reads those fields. The setters for swing axis, target rotation and collision
 * store their value and also update the live joint.
 */
#pragma once
// A ball-and-socket joint for limbs: a twist range about the primary axis
// and two swing ranges, in degrees, over the kit's six-degrees-of-freedom
// joint. Its rotation drive stays off; the drive target follows the body's
// world rotation at creation.
#include <cstdint>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Physics/Joint.h"

class CharacterJoint : public Joint
{
public:
    using Super = Joint;
    static constexpr int kClassID = 144;

    CharacterJoint(MemoryLabel label, ObjectCreationMode mode) : Joint(label, mode) {}
    static const char* GetTypeString() { return "CharacterJoint"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void CheckConsistency() override;
    void Reset() override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    // Defined in the source file, where the VirtualTransfer overloads instantiate it for their
    // four transfer types.
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    void SetEnableCollision(bool enable) override;
    void CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal) override;
    void Create() override;
    void ApplyJointFrames(int mask) override;
    void SetSwingAxis(const Vector3f& axis);
    void SetTargetRotation(const Quaternionf& rotation);
    void ApplyDriveOrientation();
    Quaternionf GetConfigurationRotation() const { return m_ConfigurationRotation; }

    // In the body's local space; it need not be unit length or perpendicular to the main axis.
    Vector3f m_SwingAxis{0, 1, 0};
    // CheckConsistency keeps the twist angles within -180 to 180 and the swing angles within 0 to
    // 180.
    SoftJointLimit m_LowTwistLimit{-20.0f, 0, 0, 0};
    SoftJointLimit m_HighTwistLimit{70.0f, 0, 0, 0};
    SoftJointLimit m_Swing1Limit{40.0f, 0, 0, 0};
    SoftJointLimit m_Swing2Limit{0.0f, 0, 0, 0};
    uint8_t m_RotationDriveMode = 0;
    float m_RotationDriveSpring = 50.0f;
    float m_RotationDriveDamper = 5.0f;
    float m_RotationDriveMaximumForce = 20.0f;
    // Create overwrites this with the body's world rotation.
    Quaternionf m_TargetRotation = Quaternionf::identity();
    Vector3f m_TargetAngularVelocity{0, 0, 0};

private:
    // Written by CalculateGlobalFrame and read by ApplyDriveOrientation; identity until the first
    // frame calculation.
    Quaternionf m_ConfigurationRotation = Quaternionf::identity();
};
