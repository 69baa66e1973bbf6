#pragma once
// The component that makes its game object a simulated 3D body. It owns one
// kit actor: in the main scene while the game object is active, parked in
// the inactive scene (velocities and flags kept) otherwise. Moving the
// transform moves the actor; the manager's step writes the actor's pose
// back, except while a kinematic body is driven by its transform.
#include <cstdint>
#include <vector>

#include "Runtime/Core/Math/Quaternion.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Core/Scene/AnimatorMoveData.h"
#include "Runtime/Core/Scene/Component.h"
#include "Runtime/Utilities/OwnerList.h"

namespace PhysicsKit
{
class Actor;
struct Pose;
}
struct InterpolationInfo;
class Collider;
class Transform;

enum ForceMode : int
{
    kForceModeForce = 0,
    kForceModeImpulse = 1,
    kForceModeVelocityChange = 2,
    kForceModeAcceleration = 5,
};

class Rigidbody : public Ruvov::Component
{
public:
    using Super = Ruvov::Component;
    static constexpr int kClassID = 54;
    static constexpr float kMinMass = 1e-7f;
    static constexpr int kConstraintsMask = 126;

    Rigidbody(MemoryLabel label, ObjectCreationMode mode);
    ~Rigidbody() override;
    static const char* GetTypeString() { return "Rigidbody"; }
    static void RegisterClass();
    // Class callback: the "OnTransformChanged" handler.
    static void InitializeClass();
    int GetClassIDVirtual() const override { return kClassID; }

    void AwakeFromLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void Deactivate(DeactivateOperation operation) override;
    void SupportedMessagesDidChange(uint32_t mask) override;
    void VirtualTransfer(BinaryWriteTransfer& transfer) override;
    void VirtualTransfer(BinaryReadTransfer& transfer) override;
    void VirtualTransfer(PPtrRemapTransfer& transfer) override;
    void VirtualTransfer(TypeTreeTransfer& transfer) override;
    template<class TransferFunction> void Transfer(TransferFunction& transfer);

    // Life cycle, also used by colliders.
    void Create(bool active);
    // Colliders on the actor move to the next rigidbody up (or become
    // static); with reattach they come back onto a new actor of this one.
    void ReleaseActor(bool reattach);
    void ApplyTransformToActor();
    void UpdateInterpolationRecord();
    void UpdateSortedBody();
    PhysicsKit::Actor* GetActor() const { return m_Actor; }

    void SetMass(float mass);
    float GetMass() const;
    void SetDrag(float drag);
    void SetAngularDrag(float drag);
    void SetIsKinematic(bool kinematic);
    void SetUseGravity(bool use);
    void SetConstraints(int constraints);
    void UpdateMassFromShapes();

    Vector3f GetPosition() const;
    Quaternionf GetRotation() const;
    void SetPosition(const Vector3f& position);
    void SetRotation(const Quaternionf& rotation);
    void MoveRotation(const Quaternionf& rotation);
    Vector3f GetVelocity() const;
    void SetVelocity(const Vector3f& velocity);
    Vector3f GetAngularVelocity() const;
    void SetAngularVelocity(const Vector3f& velocity);
    bool IsSleeping() const;
    void AddForce(const Vector3f& force, int mode);
    // Applies the animator's root motion: kinematic bodies are placed,
    // dynamic ones get the velocity that covers the delta this frame.
    void AnimatorMove(AnimatorMoveData& data);
    void AddRelativeForce(const Vector3f& force, int mode);
    void AddTorque(const Vector3f& torque, int mode);
    void AddRelativeTorque(const Vector3f& torque, int mode);

    void TransformChanged(int mask);
    bool IsDrivenByTransform() const { return m_DrivenByTransform != 0; }
    InterpolationInfo* GetInterpolationInfo() const { return m_Interpolation; }

    // Serialized.
    float m_Mass = 1.0f;
    float m_Drag = 0.0f;
    float m_AngularDrag = 0.05f;
    bool m_UseGravity = true;
    bool m_IsKinematic = false;
    uint8_t m_Interpolate = 0;
    int m_Constraints = 0;
    int m_CollisionDetection = 0;

    // Run-time state.
    OwnerListNode<Rigidbody> m_SortedNode{this};
    bool m_InMainScene = false;
    bool m_MassFromShapes = true;
    int m_AppliedCollisionDetection = 0;
    int m_DrivenByTransform = 0;

private:
    std::vector<Collider*> CollidersOnActor() const;
    Transform* GetTransformPtr() const;
    bool IsKinematicActor() const;
    void SetPoseFromTransform(int mask, bool animated);

    PhysicsKit::Actor* m_Actor = nullptr;
    InterpolationInfo* m_Interpolation = nullptr;
};
