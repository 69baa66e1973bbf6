#pragma once
// An actor of a scene: a static one (no body) or a dynamic one whose body
// may be kinematic. Its shapes form one compound; the actor's pose is the
// pose of its frame, and the kit keeps the centre of mass as an offset from
// that frame, so moving shapes or the mass never moves the actor.
#include <memory>
#include <vector>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"
#include "Platform/PhysicsKit/Shape.h"

class btRigidBody;
class btCompoundShape;

namespace PhysicsKit
{
class Scene;

struct BodyDesc
{
    float mass = 1.0f;
    Vec3 massSpaceInertia{1, 1, 1};
    Pose massLocalPose;
    Vec3 linearVelocity;
    Vec3 angularVelocity;
    float linearDamping = 0.0f;
    float angularDamping = 0.05f;
    float sleepLinearVelocity = -1.0f; // below 0: the SDK's default
    float sleepAngularVelocity = -1.0f;
    uint32_t flags = 0;
    int solverIterationCount = 4;

    // Positive finite mass, inertia not negative, damping not negative,
    // finite velocities and 1..255 solver iterations.
    bool IsValid() const;
};

struct ActorDesc
{
    std::vector<ShapeDesc> shapes;
    const BodyDesc* body = nullptr; // null: a static actor
    float density = 0.0f;
    Pose globalPose;
    uint16_t group = 0;
    void* userData = nullptr;

    // A finite pose with a unit rotation, valid shapes and body, and a
    // static actor with at least one shape.
    bool IsValid() const;
};

bool IsValidPose(const Pose& pose);

class Actor
{
public:
    Actor(Scene& scene, const ActorDesc& desc);
    ~Actor();
    Actor(const Actor&) = delete;
    Actor& operator=(const Actor&) = delete;

    Scene& GetScene() const { return m_Scene; }
    bool IsDynamic() const { return m_Dynamic; }
    void* GetUserData() const { return m_UserData; }
    void SetUserData(void* data) { m_UserData = data; }
    uint16_t GetGroup() const { return m_Group; }
    void SetGroup(uint16_t group) { m_Group = group; }

    // Shapes. A refused description answers null.
    Shape* CreateShape(const ShapeDesc& desc);
    void ReleaseShape(Shape& shape);
    const std::vector<std::unique_ptr<Shape>>& GetShapes() const { return m_Shapes; }
    // Rebuilds the compound after a shape's size, pose, flags or group changed.
    void ShapesChanged();
    // The actor's broad-phase group: the group of its first shape.
    uint16_t GetShapeGroup() const;

    Pose GetGlobalPose() const;
    Vec3 GetGlobalPosition() const { return GetGlobalPose().position; }
    Quat GetGlobalOrientationQuat() const { return GetGlobalPose().rotation; }
    void SetGlobalPose(const Pose& pose);
    void SetGlobalPosition(const Vec3& position);
    void SetGlobalOrientationQuat(const Quat& rotation);
    // Kinematic targets; Bullet's kinematic bodies take the pose at once and
    // their velocity follows from the motion over the step.
    void MoveGlobalPose(const Pose& pose) { SetGlobalPose(pose); }
    void MoveGlobalPosition(const Vec3& position) { SetGlobalPosition(position); }
    void MoveGlobalOrientationQuat(const Quat& rotation) { SetGlobalOrientationQuat(rotation); }

    // Body operations: nothing (or zero) on a static actor.
    float GetMass() const { return m_Mass; }
    void SetMass(float mass);
    Vec3 GetMassSpaceInertiaTensor() const { return m_Inertia; }
    void SetMassSpaceInertiaTensor(const Vec3& inertia);
    Vec3 GetCMassLocalPosition() const { return m_CenterOfMass.position; }
    Pose GetCMassLocalPose() const { return m_CenterOfMass; }
    void SetCMassOffsetLocalPosition(const Vec3& offset);
    // Mass (or density when totalMass is 0), centre and inertia from the
    // solid shapes, each weighted by its volume.
    bool UpdateMassFromShapes(float density, float totalMass);
    void SetLinearDamping(float damping);
    float GetLinearDamping() const;
    void SetAngularDamping(float damping);
    float GetAngularDamping() const;
    Vec3 GetLinearVelocity() const;
    void SetLinearVelocity(const Vec3& velocity);
    Vec3 GetAngularVelocity() const;
    void SetAngularVelocity(const Vec3& velocity);
    void AddForce(const Vec3& force, int mode, bool wakeUp = true);
    void AddLocalForce(const Vec3& force, int mode, bool wakeUp = true);
    void AddTorque(const Vec3& torque, int mode, bool wakeUp = true);
    void AddLocalTorque(const Vec3& torque, int mode, bool wakeUp = true);
    bool IsSleeping() const;
    void WakeUp(float wakeCounter = 0.4f);
    void PutToSleep();
    void RaiseBodyFlag(uint32_t flag) { SetBodyFlags(m_BodyFlags | flag); }
    void ClearBodyFlag(uint32_t flag) { SetBodyFlags(m_BodyFlags & ~flag); }
    bool ReadBodyFlag(uint32_t flag) const { return (m_BodyFlags & flag) != 0; }
    int GetSolverIterationCount() const { return m_SolverIterations; }
    // The body's state, to build the same body again elsewhere.
    BodyDesc SaveBodyDesc() const;

    btRigidBody* GetBulletBody() const { return m_Body.get(); }
    btCompoundShape* GetCompound() const { return m_Compound.get(); }

private:
    void SetBodyFlags(uint32_t flags);
    void ApplyMassProperties();
    void RebuildCompound();
    void ApplyTorqueMode(const Vec3& torque, int mode, bool wakeUp);

    Scene& m_Scene;
    std::unique_ptr<btCompoundShape> m_Compound;
    std::unique_ptr<btRigidBody> m_Body;
    std::vector<std::unique_ptr<Shape>> m_Shapes;
    Pose m_CenterOfMass; // the body frame in the actor's frame
    Vec3 m_Inertia{1, 1, 1};
    float m_Mass = 0.0f;
    uint32_t m_BodyFlags = 0;
    int m_SolverIterations = 4;
    uint16_t m_Group = 0;
    bool m_Dynamic = false;
    void* m_UserData = nullptr;
};
} // namespace PhysicsKit
