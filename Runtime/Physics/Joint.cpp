/*
 * Manages the life of one kit joint and works out its frames. Waking an active object calls the
 * kind's Create, which passes through SetupCommonDesc and then LoadOrCreate; deactivation,
 * destruction or a missing body releases the joint. Setters store their value first and then ask
 * ApplyJointFrames to update a live joint, so without one the value waits for the next Create. A
 * null m_Joint is the signal for LoadOrCreate to make a new joint, which is why changed actors
 * lead to ReleaseJoint.
 */
#include "Runtime/Physics/Joint.h"

#include <cfloat>

#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Core/Scene/Transform.h"
#include "Runtime/Physics/JointKitCalls.h"
#include "Runtime/Physics/PhysicsKitConversions.h"
#include "Runtime/Physics/RendererOrMeshBounds.h"

namespace
{
// Positive infinity, the default meaning unbreakable, becomes the largest finite float; other
// values pass unchanged.
float KitBreakLimit(float limit) { return std::isinf(limit) && limit > 0.0f ? FLT_MAX : limit; }
} // namespace

Joint::~Joint() { ReleaseJoint(); }

void Joint::RegisterClass() { RegisterObjectClass<Joint>("Joint", true); }

void Joint::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    if (IsActiveJoint())
        Create();
    else
        ReleaseJoint();
}

void Joint::CheckConsistency()
{
    Super::CheckConsistency();
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    Rigidbody* connected = m_ConnectedBody;
    // A body can't be joined to itself, so a link to the own Rigidbody is cleared and the joint
    // ties to the world instead.
    if (gameObject != nullptr && connected != nullptr && connected == gameObject->QueryComponent<Rigidbody>())
        m_ConnectedBody = PPtr<Rigidbody>();
}

void Joint::Reset()
{
    Super::Reset();
    AABB bounds;
    // Puts the anchor at the top of the bounds: centre y 0.5 with extent y 0.5 gives (0, 1, 0).
    // The x and z of the centre are not used.
    if (GetGameObjectPtr() != nullptr && GetColliderSizingBounds(*GetGameObjectPtr(), bounds))
        m_Anchor = Vector3f(0, bounds.m_Center.y + bounds.m_Extent.y, 0);
    else
        m_Anchor = Vector3f(0, 0, 0);
    m_ConnectedAnchor = Vector3f(0, 0, 0);
    m_AutoConfigureConnectedAnchor = true;
    m_Axis = Vector3f(1, 0, 0);
}

void Joint::Deactivate(DeactivateOperation operation)
{
    Super::Deactivate(operation);
    ReleaseJoint();
}

void Joint::ReleaseJoint()
{
    if (m_Joint == nullptr)
        return;
    // Only the scene that holds it: a rebuilt scene no longer knows it.
    if (PhysicsKit::Scene* scene = GetMainPhysicsScene())
        scene->ReleaseJoint(*m_Joint);
    // Cleared even when there is no scene, so a second call does nothing.
    m_Joint = nullptr;
}

void Joint::SetAxis(const Vector3f& axis)
{
    m_Axis = axis;
    ApplyJointFrames(kFrameAxes);
}

void Joint::SetAnchor(const Vector3f& anchor)
{
    m_Anchor = anchor;
    ApplyJointFrames(kFrameAnchors);
}

void Joint::SetConnectedAnchor(const Vector3f& anchor)
{
    m_ConnectedAnchor = anchor;
    ApplyJointFrames(kFrameAnchors);
}

void Joint::SetAutoConfigureConnectedAnchor(bool autoConfigure)
{
    m_AutoConfigureConnectedAnchor = autoConfigure;
    ApplyJointFrames(kFrameAll);
}

Transform* Joint::OwnTransform() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject ? gameObject->GetTransform() : nullptr;
}

Transform* Joint::ConnectedTransform() const
{
    Rigidbody* connected = m_ConnectedBody;
    Ruvov::GameObject* gameObject = connected ? connected->GetGameObjectPtr() : nullptr;
    return gameObject ? gameObject->GetTransform() : nullptr;
}

bool Joint::IsActiveJoint()
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    return gameObject != nullptr && gameObject->IsActive();
}

// Needs a game object with a transform. An axis shorter than about 0.003 falls back to x. The
// normal comes from axis and anchor: (1, 0, 0) and (0, 1, 0) give (0, 0, 1).
void Joint::CalculateGlobalFrame(Vector3f& anchor, Vector3f& axis, Vector3f& normal)
{
    Vector3f localAxis = SqrMagnitude(m_Axis) < 0.00001f ? Vector3f(1, 0, 0) : m_Axis;
    Vector3f localNormal = Cross(localAxis, m_Anchor);
    OrthoNormalize(localAxis, localNormal);
    Transform& own = *OwnTransform();
    anchor = own.TransformPoint(m_Anchor);
    axis = own.TransformDirection(localAxis);
    normal = own.TransformDirection(localNormal);
}

// Returns a world point, and with autoConfigure also overwrites m_ConnectedAnchor. With unrotated,
// unscaled bodies at (0, 5, 0) and (0, 2, 0) and anchor (0, 1, 0), the world point is (0, 6, 0)
// and (0, 4, 0) is stored. Without a connected body the stored anchor is itself a world point.
Vector3f Joint::CalculateConnectedAnchor(bool autoConfigure)
{
    Transform* connected = ConnectedTransform();
    if (autoConfigure)
    {
        const Vector3f point = OwnTransform()->TransformPoint(m_Anchor);
        m_ConnectedAnchor = connected ? connected->InverseTransformPoint(point) : point;
    }
    return connected ? connected->TransformPoint(m_ConnectedAnchor) : m_ConnectedAnchor;
}

void Joint::SetupLocalFrames(PhysicsKit::JointDesc& desc, int mask)
{
    Vector3f anchor, axis, normal;
    CalculateGlobalFrame(anchor, axis, normal);
    const Vector3f connectedAnchor = CalculateConnectedAnchor(m_AutoConfigureConnectedAnchor);
    Transform& own = *OwnTransform();
    Transform* connected = ConnectedTransform();
    if (mask & kFrameAnchors)
    {
        // Only the direction is turned back, not the scale, so the kit anchor is an offset in
        // world units along the body's axes.
        desc.localAnchor[0] = ToKit(own.InverseTransformDirection(anchor - own.GetPosition()));
        desc.localAnchor[1] = ToKit(connected ? connected->InverseTransformDirection(connectedAnchor - connected->GetPosition())
                                              : connectedAnchor);
    }
    if (mask & kFrameAxes)
    {
        // Both bodies get the same world axis and normal, each in its own space, so the present
        // pose is the joint's zero pose.
        desc.localAxis[0] = ToKit(own.InverseTransformDirection(axis));
        desc.localNormal[0] = ToKit(own.InverseTransformDirection(normal));
        desc.localAxis[1] = ToKit(connected ? connected->InverseTransformDirection(axis) : axis);
        desc.localNormal[1] = ToKit(connected ? connected->InverseTransformDirection(normal) : normal);
    }
}

// Needs a game object, which AwakeFromLoad checks before Create. ownActor must be 0 or 1, as the
// other body takes slot 1 - ownActor.
bool Joint::SetupCommonDesc(PhysicsKit::JointDesc& desc, int ownActor)
{
    // Without a body of its own there is nothing to join.
    Rigidbody* own = GetGameObjectPtr()->QueryComponent<Rigidbody>();
    if (own != nullptr)
        own->Create(true);
    if (own == nullptr || own->GetActor() == nullptr)
    {
        ReleaseJoint();
        return false;
    }
    desc.maxForce = KitBreakLimit(m_BreakForce);
    desc.maxTorque = KitBreakLimit(m_BreakTorque);
    desc.userData = this;
    desc.jointFlags = m_EnableCollision ? (desc.jointFlags | PhysicsKit::kJointCollisionEnabled)
                                        : (desc.jointFlags & ~uint32_t(PhysicsKit::kJointCollisionEnabled));
    own->ApplyTransformToActor();
    // Compared before the slot is overwritten. If no live joint was saved, the slot is still null
    // in a fresh description, so this is true and an old joint is replaced.
    const bool changed = desc.actors[ownActor] != own->GetActor();
    desc.actors[ownActor] = own->GetActor();
    PhysicsKit::Actor*& other = desc.actors[1 - ownActor];
    Rigidbody* connected = m_ConnectedBody;
    // A connected body on an inactive object counts as none, which ties the joint to the world.
    if (connected != nullptr && connected->GetGameObjectPtr() != nullptr && connected->GetGameObjectPtr()->IsActive())
    {
        connected->Create(true);
        connected->ApplyTransformToActor();
        if (other != connected->GetActor())
        {
            other = connected->GetActor();
            // Only the kit joint goes; desc keeps the saved settings for its replacement.
            ReleaseJoint();
        }
        else if (changed)
            ReleaseJoint();
    }
    else if (other != nullptr)
    {
        other = nullptr;
        ReleaseJoint();
    }
    else if (changed)
        ReleaseJoint();
    // A joint that is merely reloaded keeps its saved frames. Recomputing them would take the pose
    // the bodies have since moved to as the new zero pose.
    if (!m_FramesSet || m_Joint == nullptr)
    {
        SetupLocalFrames(desc, kFrameAll);
        m_FramesSet = true;
    }
    return true;
}
