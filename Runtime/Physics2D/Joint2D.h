#pragma once
// The base of the 2D joints: a behaviour that owns at most one library joint
// between its game object's rigidbody and the connected rigidbody (or the
// world's ground body when none is set). The joint exists while the
// component is enabled and active and both bodies can be had; every change
// of settings, bodies or activity rebuilds it. The library joint's user
// data is the component.
#include "Runtime/Core/Lifecycle/Behaviour.h"
#include "Runtime/Core/Objects/PPtr.h"

class b2Body;
class b2Joint;
struct b2JointDef;
class Rigidbody2D;

class Joint2D : public Behaviour
{
public:
    using Super = Behaviour;
    static constexpr int kClassID = 230;

    Joint2D(MemoryLabel label, ObjectCreationMode mode) : Behaviour(label, mode) {}
    ~Joint2D() override;
    static const char* GetTypeString() { return "Joint2D"; }
    static void RegisterClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Builds the kind's library joint; nothing when the bodies are missing.
    virtual void Create() = 0;
    // Saves what the kind keeps across re-creations unless discarding, then
    // destroys the library joint.
    virtual void DestroyJoint(bool discardState);
    void ReCreate(bool discardState);

    b2Joint* GetJoint() const { return m_Joint; }
    // The world is going away with the joint in it.
    void ForgetJoint() { m_Joint = nullptr; }

    bool m_CollideConnected = false;
    PPtr<Rigidbody2D> m_ConnectedRigidBody;

protected:
    void AddToManager() override { ReCreate(false); }
    void RemoveFromManager() override { DestroyJoint(false); }

    // Step 1 and 2 of every creation: whether the own and connected game
    // objects allow a joint at all.
    bool CanCreate(bool needsConnectedBody) const;
    b2Body* GetOwnBody() const;
    b2Body* GetConnectedBody() const;
    // The connected rigidbody when it resolves, else null.
    Rigidbody2D* GetConnectedRigidbody() const;
    void FinalizeCreateJoint(b2JointDef& definition);

    b2Joint* m_Joint = nullptr;
};

// Destroys the joints attached to `body` (before the body goes), each
// through its component so that nothing keeps a stale library joint.
void DestroyJointsOfBody(b2Body* body, bool discardState);
// Rebuilds the joints attached to `body` keeping their saved state.
void RecreateJointsOfBody(b2Body* body);
