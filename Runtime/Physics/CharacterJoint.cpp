/*
 * Builds and updates a kit joint whose position is locked and whose three rotations are limited.
 * CheckConsistency brings stored angles into range, and Create then copies limits and drive into a
 * kit description. The frame calculation supplies the joint's axes and also records the
 * configuration rotation that the drive target is expressed in, so it has to run before a target
 * is applied. Changes to a live joint go through its whole description, which is read back, edited
 * and loaded again.
 */
#include "Runtime/Physics/CharacterJoint.h"

#include <algorithm>
#include <utility>

#include "Runtime/Core/Math/Matrix3x3.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics/JointKitCalls.h"
#include "Runtime/Physics/PhysicsKitConversions.h"

namespace
{
// Only the angle is converted; bounciness, spring and damper reach the kit as stored.
PhysicsKit::JointLimitSoftDesc CharacterLimit(const SoftJointLimit& limit)
{
    return {JointRadians(limit.limit), limit.bounciness, limit.spring, limit.damper};
}

// Applied to each description before it is loaded, so a reloaded joint keeps its limits active
// whatever motion modes were read back.
void LimitSwingAndTwist(PhysicsKit::D6JointDesc& desc)
{
    desc.swing1Motion = desc.swing2Motion = desc.twistMotion = PhysicsKit::kMotionLimited;
}

// With a low bound of -180, 200 becomes 180; with a low bound of 0, -5 becomes 0. A NaN fails both
// comparisons and yields 180, because std::min then returns its first argument; swapping the
// arguments would let it through.
float ClampLimit(float value, float low) { return value < low ? low : std::min(180.0f, value); }
} // namespace

void CharacterJoint::RegisterClass() { RegisterObjectClass<CharacterJoint>("CharacterJoint", false); }

// Reading and writing share this one sequence, so moving a line changes the serialized layout. The
// drive settings, target rotation and target angular velocity are not transferred here.
template<class TransferFunction> void CharacterJoint::Transfer(TransferFunction& transfer)
{
    Ruvov::Component::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferAnchors(transfer, true);
    transfer.Transfer(m_SwingAxis, "m_SwingAxis");
    transfer.Transfer(m_LowTwistLimit, "m_LowTwistLimit");
    transfer.Transfer(m_HighTwistLimit, "m_HighTwistLimit");
    transfer.Transfer(m_Swing1Limit, "m_Swing1Limit");
    transfer.Transfer(m_Swing2Limit, "m_Swing2Limit");
    TransferBreakLimits(transfer);
}

void CharacterJoint::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void CharacterJoint::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void CharacterJoint::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void CharacterJoint::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

// Each twist end is clamped on its own, so low may still exceed high afterwards; Create deals with
// that order.
void CharacterJoint::CheckConsistency()
{
    Super::CheckConsistency();
    m_LowTwistLimit.limit = ClampLimit(m_LowTwistLimit.limit, -180.0f);
    m_HighTwistLimit.limit = ClampLimit(m_HighTwistLimit.limit, -180.0f);
    m_Swing1Limit.limit = ClampLimit(m_Swing1Limit.limit, 0.0f);
    m_Swing2Limit.limit = ClampLimit(m_Swing2Limit.limit, 0.0f);
}

// These values repeat the member initializers in the class, so change both together.
void CharacterJoint::Reset()
{
    Super::Reset();
    m_RotationDriveSpring = 50.0f;
    m_RotationDriveDamper = 5.0f;
    m_RotationDriveMaximumForce = 20.0f;
    m_LowTwistLimit = {-20.0f, 0, 0, 0};
    m_HighTwistLimit = {70.0f, 0, 0, 0};
    m_Swing1Limit = {40.0f, 0, 0, 0};
    m_Swing2Limit = {0.0f, 0, 0, 0};
}

void CharacterJoint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    // The threshold applies to the squared length, so an axis shorter than about 0.003 counts as
    // zero and the local x axis is used instead.
    Vector3f localAxis = SqrMagnitude(m_Axis) < 0.00001f ? Vector3f(1, 0, 0) : m_Axis;
    Vector3f swing = m_SwingAxis;
    // The stored swing axis need not be perpendicular to the main axis; it is straightened here
    // because the matrix below needs an orthonormal basis.
    OrthoNormalize(localAxis, swing);
    Transform& own = *OwnTransform();
    anchor = own.TransformPoint(m_Anchor);
    axis = own.TransformDirection(localAxis);
    normal = own.TransformDirection(swing);
    Matrix3x3f rows;
    rows.SetOrthoNormalBasisInverse(axis, normal, Cross(axis, normal));
    Quaternionf basis;
    MatrixToQuaternion(rows, basis);
    // Kept for ApplyDriveOrientation, which sees changed axes only after this has run again.
    m_ConfigurationRotation = basis * Inverse(own.GetRotation());
}

void CharacterJoint::Create()
{
    PhysicsKit::D6JointDesc desc;
    SaveLiveJoint(desc);
    desc.xMotion = desc.yMotion = desc.zMotion = PhysicsKit::kMotionLocked;
    LimitSwingAndTwist(desc);
    desc.swing1Limit = CharacterLimit(m_Swing1Limit);
    desc.swing2Limit = CharacterLimit(m_Swing2Limit);
    desc.twistLimit = {CharacterLimit(m_LowTwistLimit), CharacterLimit(m_HighTwistLimit)};
    // Whole limits are swapped, so each spring, damper and bounciness stays with its angle: low 70
    // and high -20 become low -20 and high 70.
    if (desc.twistLimit.low.value > desc.twistLimit.high.value)
        std::swap(desc.twistLimit.low, desc.twistLimit.high);
    const PhysicsKit::JointDriveDesc drive{m_RotationDriveMode, m_RotationDriveSpring, m_RotationDriveDamper,
                                           m_RotationDriveMaximumForce};
    desc.swingDrive = desc.twistDrive = desc.slerpDrive = drive;
    desc.driveAngularVelocity = ToKit(m_TargetAngularVelocity);
    desc.flags = PhysicsKit::kD6SlerpDrive;
    // On failure nothing is loaded, and the target rotation stays as it was.
    if (!SetupCommonDesc(desc, 0))
        return;
    LoadOrCreate(desc);
    // Comes last because the drive orientation is sent to the live joint. It replaces any target
    // set earlier with the body's current world rotation.
    SetTargetRotation(OwnTransform()->GetRotation());
}

void CharacterJoint::ApplyJointFrames(int mask)
{
    ReloadKitJoint<PhysicsKit::D6JointDesc>([&](PhysicsKit::D6JointDesc& desc) {
        LimitSwingAndTwist(desc);
        SetupLocalFrames(desc, mask);
    });
}

void CharacterJoint::SetEnableCollision(bool enable)
{
    PhysicsKit::D6JointDesc desc;
    if (m_Joint != nullptr && m_Joint->SaveToDesc(desc))
    {
        LimitSwingAndTwist(desc);
        desc.jointFlags = enable ? (desc.jointFlags | PhysicsKit::kJointCollisionEnabled)
                                 : (desc.jointFlags & ~uint32_t(PhysicsKit::kJointCollisionEnabled));
        // A joint that refuses the edited description is released. The setting is stored below in
        // either case, and also when there is no live joint.
        if (!m_Joint->LoadFromDesc(desc))
            ReleaseJoint();
    }
    m_EnableCollision = enable;
}

void CharacterJoint::SetSwingAxis(const Vector3f& axis)
{
    m_SwingAxis = axis;
    ApplyJointFrames(kFrameAxes);
}

void CharacterJoint::SetTargetRotation(const Quaternionf& rotation)
{
    // A quaternion of almost no length has no direction to normalize, so it becomes identity.
    m_TargetRotation = Magnitude(rotation) < 0.00001f ? Quaternionf::identity() : NormalizeSafe(rotation);
    ApplyDriveOrientation();
}

void CharacterJoint::ApplyDriveOrientation()
{
    if (m_Joint == nullptr)
        return;
    const Quaternionf c = m_ConfigurationRotation;
    // Conjugating by c re-expresses the inverse target in the joint's frame: the angle stays the
    // same and its axis is turned by c. With c at identity this is just the inverse target.
    m_Joint->SetDriveOrientation(ToKit(c * Inverse(m_TargetRotation) * Inverse(c)));
}
