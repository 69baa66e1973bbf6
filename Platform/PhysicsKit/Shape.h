#pragma once
// A shape of an actor: a box, sphere or capsule at a pose local to the
// actor, in one of the 32 shape groups, solid or a trigger.
#include <cstdint>
#include <memory>

#include "Platform/PhysicsKit/PhysicsKitTypes.h"
#include "Platform/PhysicsKit/WheelDesc.h"

class btCollisionShape;

namespace PhysicsKit
{
class Actor;
class ConvexMesh;
class HeightField;
struct HeightFieldSamples;
struct CCDSkeleton;
class TriangleMesh;
struct Ray;
struct RaycastHit;

enum ShapeType
{
    kShapeBox = 0,
    kShapeSphere = 1,
    kShapeCapsule = 2,
    kShapeConvex = 3,      // a convex mesh's hull
    kShapeTriangleMesh = 4, // a triangle mesh; on a moving actor a GImpact shape
    kShapeWheel = 5,        // a ray-cast wheel: no solid of its own (WheelShape.h)
    kShapeHeightField = 6   // a height field's surface; static actors only
};

enum ShapeFlag : uint32_t
{
    kShapeTrigger = 4,
    kShapeDisableRaycasting = 64,
    kShapeDynamicDynamicCCD = 128,
    kShapeDisableCollision = 512
};

// A capsule with this flag sweeps along its axis as one point (continuous
// collision without a skeleton); stored with the capsule.
constexpr uint32_t kCapsuleSweptPoint = 1;

struct ShapeDesc
{
    ShapeType type = kShapeBox;
    Vec3 dimensions{1, 1, 1}; // box: half extents
    float radius = 1.0f;      // sphere, capsule
    float height = 1.0f;      // capsule: distance of the two end centres, along local y
    uint32_t capsuleFlags = 0;
    ConvexMesh* convexMesh = nullptr;     // kShapeConvex
    TriangleMesh* triangleMesh = nullptr; // kShapeTriangleMesh
    uint32_t meshFlags = 0;               // stored (1: smooth sphere collisions)
    // kShapeHeightField: sample (0, 0) at the local origin, rows along x
    // spaced rowScale, columns along z spaced columnScale, a sample's height
    // times heightScale along y. The material bits are stored only.
    HeightField* heightField = nullptr;
    float heightScale = 1.0f;
    float rowScale = 1.0f;
    float columnScale = 1.0f;
    uint16_t materialIndexHighBits = 0;
    uint16_t holeMaterial = 0;
    Pose localPose;
    uint16_t group = 0;
    uint16_t materialIndex = 0;
    uint32_t flags = 0;
    void* userData = nullptr;
    // Continuous-collision skeleton; stored, Bullet sweeps the shape itself.
    CCDSkeleton* ccdSkeleton = nullptr;
    WheelDesc wheel; // kShapeWheel, with radius

    // Finite sizes (positive radii; a box's half extents and a capsule's
    // height may be 0) or a mesh for the mesh types, a finite local pose
    // with a unit rotation, a group below 32 and a material index other
    // than 65535. A height field needs finite scales, row and column
    // scales positive.
    bool IsValid() const;
};

// The Bullet shape of a description (sizes as given, no margin added); a
// triangle mesh on a moving actor takes Bullet's GImpact shape. A height
// field's shape reads `samples`, which the caller keeps alive.
btCollisionShape* MakeCollisionShape(const ShapeDesc& desc, bool moving,
                                     const HeightFieldSamples* samples = nullptr);

class Shape
{
public:
    // Makes the Bullet shape of the description; `moving` for a dynamic actor.
    Shape(Actor& actor, const ShapeDesc& desc, bool moving);
    ~Shape();
    Shape(const Shape&) = delete;
    Shape& operator=(const Shape&) = delete;

    Actor& GetActor() const { return m_Actor; }
    ShapeType GetType() const { return m_Desc.type; }
    const ShapeDesc& GetDesc() const { return m_Desc; }
    void* GetUserData() const { return m_Desc.userData; }
    void SetUserData(void* data) { m_Desc.userData = data; }
    uint16_t GetGroup() const { return m_Desc.group; }
    void SetGroup(uint16_t group);
    uint16_t GetMaterial() const { return m_Desc.materialIndex; }
    void SetMaterial(uint16_t index) { m_Desc.materialIndex = index; }
    bool GetFlag(uint32_t flag) const { return (m_Desc.flags & flag) != 0; }
    void SetFlag(uint32_t flag, bool value);
    void SetCCDSkeleton(CCDSkeleton* skeleton) { m_Desc.ccdSkeleton = skeleton; }
    CCDSkeleton* GetCCDSkeleton() const { return m_Desc.ccdSkeleton; }
    const Pose& GetLocalPose() const { return m_Desc.localPose; }
    void SetLocalPose(const Pose& pose);
    // The world pose; on a dynamic actor it moves the shape within it.
    Pose GetGlobalPose() const;
    void SetGlobalPose(const Pose& pose);
    // Resizing rebuilds the shape in place; refused sizes change nothing.
    void SetDimensions(const Vec3& halfExtents);
    void SetRadius(float radius);
    void SetHeight(float height);
    // World-space bounds. The last answer is kept with the body frame it was
    // worked out for and answered again while that frame, the actor's centre
    // of mass and this shape stay as they were (main-thread use, as the
    // scene's other calls).
    void GetWorldBounds(Vec3& min, Vec3& max) const;
    // This shape alone against a ray (SceneQueries.cpp).
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;
    // The shape's volume, used to share an actor's mass among its shapes.
    float GetVolume() const;

    // Wheel settings, taken unchecked; and the wheel's spin (radians per second).
    void SetSuspensionTravel(float travel) { m_Desc.wheel.suspensionTravel = travel; }
    void SetSuspension(const SpringDesc& spring) { m_Desc.wheel.suspension = spring; }
    void SetLongitudalTireForceFunction(const TireFunctionDesc& f) { m_Desc.wheel.longitudalTireForceFunction = f; }
    void SetLateralTireForceFunction(const TireFunctionDesc& f) { m_Desc.wheel.lateralTireForceFunction = f; }
    void SetInverseWheelMass(float inverseMass) { m_Desc.wheel.inverseWheelMass = inverseMass; }
    float& WheelAxleSpeed() { return m_AxleSpeed; }

    btCollisionShape* GetCollisionShape() const { return m_Collision; }
    // Where the Bullet shape's origin sits in the shape's frame: zero but
    // for a height field, which Bullet centres on its bounds.
    const Vec3& GetCollisionOffset() const { return m_CollisionOffset; }

private:
    void Resize(const ShapeDesc& desc);
    void MakeCollision(bool moving);
    void ForgetWorldBounds() const { m_Bounds.valid = false; }

    // The body's world transform (Bullet's 64 bytes) and centre of mass the
    // kept bounds belong to.
    struct WorldBoundsCache
    {
        alignas(16) unsigned char body[64];
        Pose centerOfMass;
        Vec3 min, max;
        bool valid = false;
    };

    Actor& m_Actor;
    ShapeDesc m_Desc;
    btCollisionShape* m_Collision;
    std::shared_ptr<const HeightFieldSamples> m_HeightSamples; // what a height-field shape reads
    Vec3 m_CollisionOffset{0, 0, 0};
    float m_AxleSpeed = 0.0f;
    mutable WorldBoundsCache m_Bounds;
};
} // namespace PhysicsKit
