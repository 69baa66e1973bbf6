/*
 * Ties a joint component's life to that of its library joint. ReCreate destroys the old joint and,
 * if the component is active and enabled, calls the kind's Create, which checks CanCreate and
 * passes its definition to FinalizeCreateJoint. That stores the component in the joint's user
 * data, and the two body-wide functions at the end use it to get from a body back to its
 * components.
 */
#include "Runtime/Physics2D/Joint2D.h"

#include <vector>

#include <box2d/box2d.h>

#include "Runtime/Base/Log.h"
#include "Runtime/Base/StringFormat.h"
#include "Runtime/Core/Objects/ClassRegistry.h"
#include "Runtime/Core/Scene/GameObject.h"
#include "Runtime/Physics2D/Physics2DManager.h"
#include "Runtime/Physics2D/Rigidbody2D.h"

namespace
{
Joint2D* OwnerOf(b2Joint* joint) { return reinterpret_cast<Joint2D*>(joint->GetUserData().pointer); }

// Takes a snapshot because destroying a joint removes its edge from the list being walked. Joints
// without an owner in their user data are skipped, and a null body gives an empty list.
std::vector<Joint2D*> JointsOf(b2Body* body)
{
    std::vector<Joint2D*> joints;
    if (body == nullptr)
        return joints;
    for (b2JointEdge* edge = body->GetJointList(); edge != nullptr; edge = edge->next)
        if (Joint2D* joint = OwnerOf(edge->joint))
            joints.push_back(joint);
    return joints;
}
} // namespace

Joint2D::~Joint2D()
{
    // Destruction without deactivation still takes the joint out of the world.
    Joint2D::DestroyJoint(true);
}

void Joint2D::RegisterClass() { RegisterObjectClass<Joint2D>("Joint2D", true); }

void Joint2D::Reset()
{
    Super::Reset();
    // This call is virtual, so a kind that saves state, such as the hinge's reference angle, drops
    // it here too.
    DestroyJoint(true);
    m_ConnectedRigidBody = PPtr<Rigidbody2D>();
    m_CollideConnected = false;
}

void Joint2D::AwakeFromLoad(AwakeFromLoadMode mode)
{
    Super::AwakeFromLoad(mode);
    // A component added from code joined its manager before its reset
    // dropped the joint; it is rebuilt here like one changed by a script.
    if (mode == kDefaultAwakeFromLoad || (mode & kInstantiateOrCreateFromCodeAwakeFromLoad) != 0)
        ReCreate(false);
}

void Joint2D::Deactivate(DeactivateOperation operation)
{
    // Only destruction discards the saved state; a plain deactivation keeps it for the joint built
    // on reactivation.
    DestroyJoint(operation == kWillDestroySingleComponentDeactivate || operation == kWillDestroyGameObjectDeactivate);
    Super::Deactivate(operation);
}

void Joint2D::DestroyJoint(bool)
{
    if (m_Joint == nullptr)
        return;
    // With no world left there is nothing to destroy the joint in, so only the pointer is dropped.
    if (b2World* world = GetPhysics2DWorld())
        world->DestroyJoint(m_Joint);
    m_Joint = nullptr;
}

void Joint2D::ReCreate(bool discardState)
{
    DestroyJoint(discardState);
    if (IsGameObjectActive() && GetEnabled())
        Create();
}

Rigidbody2D* Joint2D::GetConnectedRigidbody() const { return m_ConnectedRigidBody; }

// A missing connected rigidbody is acceptable unless the kind needs one. One that is set must sit
// on an active game object, otherwise no joint is made at all and the ground body is not used in
// its place.
bool Joint2D::CanCreate(bool needsConnectedBody) const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    if (gameObject == nullptr || !gameObject->IsActive() || GetPhysics2DWorld() == nullptr)
        return false;
    if (gameObject->QueryComponentExactType(Rigidbody2D::kClassID) == nullptr)
        return false;
    Rigidbody2D* connected = GetConnectedRigidbody();
    if (connected == nullptr)
        return !needsConnectedBody;
    Ruvov::GameObject* connectedObject = connected->GetGameObjectPtr();
    return connectedObject != nullptr && connectedObject->IsActive();
}

b2Body* Joint2D::GetOwnBody() const
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    auto* own = gameObject ? static_cast<Rigidbody2D*>(gameObject->QueryComponentExactType(Rigidbody2D::kClassID)) : nullptr;
    // Goes through the rigidbody's Create rather than a stored pointer, so the joint does not
    // depend on the body having been made earlier.
    return own ? own->Create() : nullptr;
}

b2Body* Joint2D::GetConnectedBody() const
{
    if (Rigidbody2D* connected = GetConnectedRigidbody())
        return connected->Create();
    return GetGroundBody();
}

void Joint2D::FinalizeCreateJoint(b2JointDef& definition)
{
    Ruvov::GameObject* gameObject = GetGameObjectPtr();
    b2World* world = GetPhysics2DWorld();
    if (gameObject == nullptr || !gameObject->IsActive() || world == nullptr)
        return;
    b2Body* a = GetOwnBody();
    b2Body* b = GetConnectedBody();
    if (a == nullptr || b == nullptr)
        return;
    // Box2D does not allow a joint from a body to itself, so this warns and leaves m_Joint null.
    if (a == b)
    {
        WarningString(Format("Cannot create 2D joint on '%s' as it connects to itself.\n", gameObject->GetName()),
                      GetInstanceID());
        return;
    }
    definition.bodyA = a;
    definition.bodyB = b;
    definition.collideConnected = m_CollideConnected;
    definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
    m_Joint = world->CreateJoint(&definition);
    // Box2D does not wake bodies when a joint is created; a sleeping pair would otherwise ignore
    // the new constraint.
    a->SetAwake(true);
    b->SetAwake(true);
}

void DestroyJointsOfBody(b2Body* body, bool discardState)
{
    for (Joint2D* joint : JointsOf(body))
        joint->DestroyJoint(discardState);
}

// ReCreate(false) lets each kind save its state from the old joint before building the new one.
void RecreateJointsOfBody(b2Body* body)
{
    for (Joint2D* joint : JointsOf(body))
        joint->ReCreate(false);
}
