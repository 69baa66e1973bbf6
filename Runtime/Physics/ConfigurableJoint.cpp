/*
 * Translates the joint's fields into a descriptor for the kit's six-degrees-of-freedom joint and
 * creates or reloads the kit joint from it. Create runs the whole path: SaveLiveJoint, then
 * SetupD6Desc for the settings, then FinalizeJoint for the bodies, frames and loading.
 * ApplyJointFrames is the shorter path that changes only frames on a joint. Frames are computed
 * with the joint's own body first, so each path has to reorder them when m_SwapBodies is set.
 */
#include "Runtime/Physics/ConfigurableJoint.h"

#include <utility>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Objects/ObjectTransfer.h"
#include "Runtime/Core/Scene/ComponentTransfer.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics/JointKitCalls.h"
#include "Runtime/Physics/PhysicsKitConversions.h"

namespace
{
// Only the limit itself is an angle and gets converted; bounciness, spring and damper pass through
// unchanged. The values are matched to the descriptor by position, so their order matters.
PhysicsKit::JointLimitSoftDesc AngularLimit(const SoftJointLimit& limit)
{
    return {JointRadians(limit.limit), limit.bounciness, limit.spring, limit.damper};
}

PhysicsKit::JointDriveDesc KitDrive(const JointDrive& drive)
{
    return {uint32_t(drive.mode), drive.positionSpring, drive.positionDamper, drive.maximumForce};
}
// Exchanges the two bodies' entries for normal, axis and anchor together, because a frame is only
// meaningful when all three belong to the same body. Calling it twice restores the descriptor.
void SwapFrames(PhysicsKit::D6JointDesc& desc)
{
    std::swap(desc.localNormal[0], desc.localNormal[1]);
    std::swap(desc.localAxis[0], desc.localAxis[1]);
    std::swap(desc.localAnchor[0], desc.localAnchor[1]);
}
} // namespace

void ConfigurableJoint::RegisterClass() { RegisterObjectClass<ConfigurableJoint>("ConfigurableJoint", false); }

template<class TransferFunction> void ConfigurableJoint::Transfer(TransferFunction& transfer)
{
    // Starts from Component rather than Super, because the shared joint fields are woven in by the
    // helpers: connected body and anchors first, break limits last. The binary transfers depend on
    // this sequence, so moving a line changes the stored layout.
    Ruvov::Component::Transfer(transfer);
    TransferConnectedBody(transfer);
    TransferAnchors(transfer, true);
    transfer.Transfer(m_SecondaryAxis, "m_SecondaryAxis");
    transfer.Transfer(m_XMotion, "m_XMotion");
    transfer.Transfer(m_YMotion, "m_YMotion");
    transfer.Transfer(m_ZMotion, "m_ZMotion");
    transfer.Transfer(m_AngularXMotion, "m_AngularXMotion");
    transfer.Transfer(m_AngularYMotion, "m_AngularYMotion");
    transfer.Transfer(m_AngularZMotion, "m_AngularZMotion");
    transfer.Transfer(m_LinearLimit, "m_LinearLimit");
    transfer.Transfer(m_LowAngularXLimit, "m_LowAngularXLimit");
    transfer.Transfer(m_HighAngularXLimit, "m_HighAngularXLimit");
    transfer.Transfer(m_AngularYLimit, "m_AngularYLimit");
    transfer.Transfer(m_AngularZLimit, "m_AngularZLimit");
    transfer.Transfer(m_TargetPosition, "m_TargetPosition");
    transfer.Transfer(m_TargetVelocity, "m_TargetVelocity");
    transfer.Transfer(m_XDrive, "m_XDrive");
    transfer.Transfer(m_YDrive, "m_YDrive");
    transfer.Transfer(m_ZDrive, "m_ZDrive");
    transfer.Transfer(m_TargetRotation, "m_TargetRotation");
    transfer.Transfer(m_TargetAngularVelocity, "m_TargetAngularVelocity");
    transfer.Transfer(m_RotationDriveMode, "m_RotationDriveMode");
    transfer.Transfer(m_AngularXDrive, "m_AngularXDrive");
    transfer.Transfer(m_AngularYZDrive, "m_AngularYZDrive");
    transfer.Transfer(m_SlerpDrive, "m_SlerpDrive");
    transfer.Transfer(m_ProjectionMode, "m_ProjectionMode");
    transfer.Transfer(m_ProjectionDistance, "m_ProjectionDistance");
    transfer.Transfer(m_ProjectionAngle, "m_ProjectionAngle");
    transfer.Transfer(m_ConfiguredInWorldSpace, "m_ConfiguredInWorldSpace");
    transfer.Transfer(m_SwapBodies, "m_SwapBodies");
    // Pads after the two bools, before the break limits follow.
    transfer.Align();
    TransferBreakLimits(transfer);
}

void ConfigurableJoint::VirtualTransfer(BinaryWriteTransfer& transfer) { TransferObject(*this, transfer); }
void ConfigurableJoint::VirtualTransfer(BinaryReadTransfer& transfer) { TransferObject(*this, transfer); }
void ConfigurableJoint::VirtualTransfer(PPtrRemapTransfer& transfer) { TransferObject(*this, transfer); }
void ConfigurableJoint::VirtualTransfer(TypeTreeTransfer& transfer) { TransferObject(*this, transfer); }

void ConfigurableJoint::Reset()
{
    Super::Reset();
    // Leaves all six motions free, so a reset joint holds nothing until a motion is restricted.
    // These values repeat the header's initialisers and should change together with them.
    m_XMotion = m_YMotion = m_ZMotion = 2;
    m_AngularXMotion = m_AngularYMotion = m_AngularZMotion = 2;
    m_LinearLimit = m_LowAngularXLimit = m_HighAngularXLimit = m_AngularYLimit = m_AngularZLimit = SoftJointLimit();
    m_XDrive = m_YDrive = m_ZDrive = m_AngularXDrive = m_AngularYZDrive = m_SlerpDrive = JointDrive();
    m_ProjectionMode = 0;
    m_ProjectionDistance = 0.1f;
    m_ProjectionAngle = 5.0f;
    m_RotationDriveMode = 0;
    m_ConfiguredInWorldSpace = false;
    m_SwapBodies = false;
    m_TargetPosition = m_TargetVelocity = m_TargetAngularVelocity = Vector3f(0, 0, 0);
    m_TargetRotation = Quaternionf::identity();
}

void ConfigurableJoint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    // An axis shorter than about 0.003 (squared length below 0.00001) has no usable direction and
    // falls back to X. The cutoff is tested on the raw field, before OrthoNormalize makes the pair
    // perpendicular and unit length.
    Vector3f localAxis = SqrMagnitude(m_Axis) < 0.00001f ? Vector3f(1, 0, 0) : m_Axis;
    Vector3f secondary = m_SecondaryAxis;
    OrthoNormalize(localAxis, secondary);
    Transform& own = *OwnTransform();
    // The anchor goes through the own transform in both modes; m_ConfiguredInWorldSpace affects
    // only the two directions, which are then already in world space and must not be rotated
    // again.
    anchor = own.TransformPoint(m_Anchor);
    axis = m_ConfiguredInWorldSpace ? localAxis : own.TransformDirection(localAxis);
    normal = m_ConfiguredInWorldSpace ? secondary : own.TransformDirection(secondary);
}

void ConfigurableJoint::SetupD6Desc(PhysicsKit::D6JointDesc& desc) const
{
    desc.xMotion = m_XMotion;
    desc.yMotion = m_YMotion;
    desc.zMotion = m_ZMotion;
    // The kit splits rotation into a twist about the joint's X axis and two swings: Y is swing 1
    // and Z is swing 2. Motions, limits and drives below have to keep this same pairing.
    desc.swing1Motion = m_AngularYMotion;
    desc.swing2Motion = m_AngularZMotion;
    desc.twistMotion = m_AngularXMotion;
    // A distance, so unlike the angular limits it is not converted.
    desc.linearLimit = {m_LinearLimit.limit, m_LinearLimit.bounciness, m_LinearLimit.spring, m_LinearLimit.damper};
    desc.swing1Limit = AngularLimit(m_AngularYLimit);
    desc.swing2Limit = AngularLimit(m_AngularZLimit);
    desc.twistLimit = {AngularLimit(m_LowAngularXLimit), AngularLimit(m_HighAngularXLimit)};
    // Puts the limits in ascending order when they were entered the wrong way round. Converted
    // values of 0.5 for low and -0.2 for high become low -0.2 and high 0.5, and each bounciness,
    // spring and damper moves along with its value.
    if (desc.twistLimit.low.value > desc.twistLimit.high.value)
        std::swap(desc.twistLimit.low, desc.twistLimit.high);
    desc.xDrive = KitDrive(m_XDrive);
    desc.yDrive = KitDrive(m_YDrive);
    desc.zDrive = KitDrive(m_ZDrive);
    desc.swingDrive = KitDrive(m_AngularYZDrive);
    desc.twistDrive = KitDrive(m_AngularXDrive);
    desc.slerpDrive = KitDrive(m_SlerpDrive);
    desc.drivePosition = ToKit(m_TargetPosition);
    desc.driveOrientation = ToKit(m_TargetRotation);
    desc.driveLinearVelocity = ToKit(m_TargetVelocity);
    desc.driveAngularVelocity = ToKit(m_TargetAngularVelocity);
    desc.projectionMode = m_ProjectionMode;
    desc.projectionDistance = m_ProjectionDistance;
    desc.projectionAngle = JointRadians(m_ProjectionAngle);
    // Any nonzero mode selects the slerp drive. All the drives are filled in above either way, so
    // this flag alone tells the modes apart.
    desc.flags = m_RotationDriveMode != 0 ? PhysicsKit::kD6SlerpDrive : 0u;
}

void ConfigurableJoint::FinalizeJoint(PhysicsKit::D6JointDesc& desc)
{
    // The index says which of the kit's two body places the joint's own body takes. If the common
    // setup fails, the existing kit joint is left as it is.
    if (!SetupCommonDesc(desc, m_SwapBodies ? 1 : 0))
        return;
    // Fresh frames are written own-first; a reloaded joint's are in place.
    if (m_SwapBodies && m_Joint == nullptr)
        SwapFrames(desc);
    // A broken joint is released so that LoadOrCreate does not reload it. This comes after the
    // swap test because that test reads m_Joint: a broken joint's saved frames are already in kit
    // order and would otherwise be swapped a second time.
    if (m_Joint != nullptr && m_Joint->GetState() == PhysicsKit::kJointBroken)
        ReleaseJoint();
    LoadOrCreate(desc);
}

void ConfigurableJoint::Create()
{
    PhysicsKit::D6JointDesc desc;
    // The live state goes in first and the fields are written over it. SetupD6Desc touches no
    // frame entry, so the saved frames survive until FinalizeJoint.
    SaveLiveJoint(desc);
    SetupD6Desc(desc);
    FinalizeJoint(desc);
}

void ConfigurableJoint::ApplyJointFrames(int mask)
{
    // Frames are computed own-first, so swapped bodies swap around it.
    ReloadKitJoint<PhysicsKit::D6JointDesc>([&](PhysicsKit::D6JointDesc& desc) {
        // The first swap brings the live frames into own-first order and the second returns them
        // to kit order. Parts that the mask leaves out are thus swapped twice and end up
        // unchanged, while the recomputed parts land on the right body.
        if (m_SwapBodies)
            SwapFrames(desc);
        SetupLocalFrames(desc, mask);
        if (m_SwapBodies)
            SwapFrames(desc);
    });
}

void ConfigurableJoint::SetEnableCollision(bool enable) { ReloadCollisionFlag<PhysicsKit::D6JointDesc>(enable); }

void ConfigurableJoint::SetSecondaryAxis(const Vector3f& axis)
{
    // Stored before the frames are rebuilt, because CalculateGlobalFrame reads the axis from the
    // member. The mask limits the update to the axes.
    m_SecondaryAxis = axis;
    ApplyJointFrames(kFrameAxes);
}
