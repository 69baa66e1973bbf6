/*
 * Builds the Bullet collision shape for a description and keeps the two in step while the shape is
 * edited. Edits are checked first, then stored in m_Desc, and ShapesChanged tells the actor. Size
 * changes go through Resize, which replaces the Bullet shape, while pose changes keep it. World
 * bounds are cached against the body's frame, so edits that alter pose or size must drop the cache
 * themselves.
 */
#include "Platform/PhysicsKit/Shape.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/Gimpact/btGImpactShape.h>
#include <btBulletDynamicsCommon.h>

#include "Platform/PhysicsKit/Actor.h"
#include "Platform/PhysicsKit/BulletConversions.h"
#include "Platform/PhysicsKit/CollisionMesh.h"
#include "Platform/PhysicsKit/HeightField.h"

namespace PhysicsKit
{
bool ShapeDesc::IsValid() const
{
    // Infinity passes a plain v > 0 test, hence the finiteness check.
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (group >= kShapeGroupCount || materialIndex == 0xFFFF || !IsValidPose(localPose))
        return false;
    switch (type)
    {
    case kShapeBox:
    {
        auto size = [](float v) { return std::isfinite(v) && v >= 0.0f; }; // a flat box is allowed
        return size(dimensions.x) && size(dimensions.y) && size(dimensions.z);
    }
    case kShapeSphere: return positive(radius);
    case kShapeCapsule: return positive(radius) && std::isfinite(height) && height >= 0.0f;
    case kShapeConvex: return convexMesh != nullptr;
    case kShapeTriangleMesh: return triangleMesh != nullptr;
    case kShapeWheel: return positive(radius) && wheel.IsValid();
    case kShapeHeightField:
        // heightScale may be zero or negative, which turns the field flat or upside down; the
        // spacings must be positive.
        return heightField != nullptr && std::isfinite(heightScale) && positive(rowScale) && positive(columnScale);
    }
    return false;
}

namespace
{
// HoldMesh and DropMesh must stay paired, or the mesh's count of its users drifts. Only triangle
// meshes are counted.
void HoldMesh(const ShapeDesc& desc)
{
    if (desc.type == kShapeTriangleMesh && desc.triangleMesh != nullptr)
        desc.triangleMesh->AddShape();
}

void DropMesh(const ShapeDesc& desc)
{
    if (desc.type == kShapeTriangleMesh && desc.triangleMesh != nullptr)
        desc.triangleMesh->RemoveShape();
}
} // namespace

Shape::Shape(Actor& actor, const ShapeDesc& desc, bool moving) : m_Actor(actor), m_Desc(desc), m_Collision(nullptr)
{
    HoldMesh(m_Desc);
    MakeCollision(moving);
}

void Shape::MakeCollision(bool moving)
{
    if (m_Desc.type != kShapeHeightField)
    {
        m_Collision = MakeCollisionShape(m_Desc, moving);
        return;
    }
    // The shape keeps its own reference to the samples and forgets the
    // field, which may be reloaded or released while the shape lives.
    m_HeightSamples = m_Desc.heightField->GetSamples();
    m_Desc.heightField = nullptr;
    m_Collision = MakeCollisionShape(m_Desc, moving, m_HeightSamples.get());
    // Bullet centres the field on its bounds; this puts sample (0, 0) at
    // height 0 on the shape's origin.
    const HeightFieldSamples& samples = *m_HeightSamples;
    const float low = samples.minHeight * m_Desc.heightScale, high = samples.maxHeight * m_Desc.heightScale;
    // With 5 rows spaced 2 apart, Bullet puts row 0 at x = -4, and the offset 0.5 * 4 * 2 = 4
    // brings it back to 0.
    m_CollisionOffset = {0.5f * float(samples.rows - 1) * m_Desc.rowScale, 0.5f * (low + high),
                         0.5f * float(samples.columns - 1) * m_Desc.columnScale};
}

Shape::~Shape()
{
    // The Bullet shape goes first, while the mesh or the height samples it reads are still held.
    delete m_Collision;
    DropMesh(m_Desc);
}

void Shape::SetGroup(uint16_t group)
{
    if (group >= kShapeGroupCount || group == m_Desc.group)
        return;
    m_Desc.group = group;
    m_Actor.ShapesChanged(); // pairs are filtered again
}

void Shape::SetFlag(uint32_t flag, bool value)
{
    // `flag` may combine several bits: clearing 4 from 132 leaves 128.
    const uint32_t flags = value ? (m_Desc.flags | flag) : (m_Desc.flags & ~flag);
    if (flags == m_Desc.flags)
        return;
    m_Desc.flags = flags;
    m_Actor.ShapesChanged();
}

void Shape::SetLocalPose(const Pose& pose)
{
    if (!IsValidPose(pose))
        return;
    m_Desc.localPose = pose;
    // The cache key covers the body frame and centre of mass but not the local pose, so this
    // change would go unnoticed.
    ForgetWorldBounds();
    m_Actor.ShapesChanged();
}

Pose Shape::GetGlobalPose() const
{
    return FromBullet(ToBullet(m_Actor.GetGlobalPose()) * ToBullet(m_Desc.localPose));
}

void Shape::SetGlobalPose(const Pose& pose)
{
    if (!IsValidPose(pose))
        return;
    // The actor pose is solved from actor * local = pose, giving actor = pose * inverse(local).
    // The dynamic case below solves the same equation for local.
    if (!m_Actor.IsDynamic())
    {
        // A static actor's pose moves with its shape: local stays as it is.
        m_Actor.SetGlobalPose(FromBullet(ToBullet(pose) * ToBullet(m_Desc.localPose).inverse()));
        return;
    }
    SetLocalPose(FromBullet(ToBullet(m_Actor.GetGlobalPose()).inverse() * ToBullet(pose)));
}

void Shape::Resize(const ShapeDesc& desc)
{
    // Height fields are refused because their description no longer names a field, and their
    // samples and offset are set up only in MakeCollision.
    if (!desc.IsValid() || desc.type == kShapeHeightField)
        return;
    btCollisionShape* old = m_Collision;
    const ShapeDesc oldDesc = m_Desc;
    ForgetWorldBounds();
    // The new mesh is held before the old one is dropped, so when both are the same its count does
    // not fall to zero in between.
    HoldMesh(desc);
    m_Desc = desc;
    m_Collision = MakeCollisionShape(desc, m_Actor.IsDynamic());
    m_Actor.ShapesChanged();
    // Deleted only after ShapesChanged, since the actor may refer to the old shape until it has
    // been told.
    delete old;
    DropMesh(oldDesc);
}

void Shape::SetDimensions(const Vec3& halfExtents)
{
    // Edits a copy, so that Resize can judge the whole description before m_Desc changes.
    ShapeDesc desc = m_Desc;
    desc.dimensions = halfExtents;
    Resize(desc);
}

void Shape::SetRadius(float radius)
{
    ShapeDesc desc = m_Desc;
    desc.radius = radius;
    Resize(desc);
}

void Shape::SetHeight(float height)
{
    ShapeDesc desc = m_Desc;
    desc.height = height;
    Resize(desc);
}

void Shape::GetWorldBounds(Vec3& min, Vec3& max) const
{
    // The frame is compared and copied as raw bytes, so a double-precision Bullet build, with a
    // larger transform, must fail here.
    static_assert(sizeof(btTransform) == sizeof(WorldBoundsCache::body));
    const btTransform& body = m_Actor.GetBulletBody()->getWorldTransform();
    const Pose centerOfMass = m_Actor.GetCMassLocalPose();
    if (!m_Bounds.valid || std::memcmp(m_Bounds.body, &body, sizeof(body)) != 0 ||
        std::memcmp(&m_Bounds.centerOfMass, &centerOfMass, sizeof(Pose)) != 0)
    {
        btVector3 low, high;
        // The offset applies in the shape's own frame, so it stands to the right of the global
        // pose.
        m_Collision->getAabb(ToBullet(GetGlobalPose()) * btTransform(IdentityRotation(), ToBullet(m_CollisionOffset)),
                             low, high);
        std::memcpy(m_Bounds.body, &body, sizeof(body));
        m_Bounds.centerOfMass = centerOfMass;
        m_Bounds.min = FromBullet(low);
        m_Bounds.max = FromBullet(high);
        m_Bounds.valid = true;
    }
    min = m_Bounds.min;
    max = m_Bounds.max;
}

// The caller owns the result, which is null for an unknown type. Mesh and height-field shapes
// refer to their data without copying it.
btCollisionShape* MakeCollisionShape(const ShapeDesc& desc, bool moving, const HeightFieldSamples* samples)
{
    switch (desc.type)
    {
    case kShapeBox: return new btBoxShape(ToBullet(desc.dimensions));
    case kShapeSphere: return new btSphereShape(desc.radius);
    case kShapeCapsule: return new btCapsuleShape(desc.radius, desc.height);
    case kShapeConvex:
    {
        const std::vector<float>& points = desc.convexMesh->GetPoints();
        auto* hull = new btConvexHullShape(points.data(), desc.convexMesh->GetPointCount(), int(3 * sizeof(float)));
        // Bullet's default margin would make the hull larger than its points.
        hull->setMargin(0.0f);
        return hull;
    }
    case kShapeTriangleMesh:
        if (moving)
        {
            auto* shape = new btGImpactMeshShape(&desc.triangleMesh->GetMeshInterface());
            // A GImpact shape has no valid bounds until they are updated.
            shape->updateBound();
            return shape;
        }
        return new btBvhTriangleMeshShape(&desc.triangleMesh->GetMeshInterface(), true);
    case kShapeWheel: return new btEmptyShape();
    case kShapeHeightField:
    {
        if (samples == nullptr)
            return new btEmptyShape();
        const float low = samples->minHeight * desc.heightScale, high = samples->maxHeight * desc.heightScale;
        // A negative height scale swaps the limits: samples from -100 to 300 at -0.5 give 50 and
        // -150, and Bullet needs the smaller first.
        auto* field = new btHeightfieldTerrainShape(int(samples->rows), int(samples->columns), samples->heights.data(),
                                                    desc.heightScale, std::min(low, high), std::max(low, high), 1,
                                                    PHY_SHORT, false);
        // y stays 1 because heightScale was already given to the constructor.
        field->setLocalScaling(btVector3(desc.rowScale, 1.0f, desc.columnScale));
        return field;
    }
    }
    return nullptr;
}

float Shape::GetVolume() const
{
    const float pi = std::numbers::pi_v<float>;
    const float r = m_Desc.radius;
    switch (m_Desc.type)
    {
    // Dimensions are half extents, so the factor is 2 * 2 * 2: (1, 2, 3) gives 48.
    case kShapeBox: return 8.0f * m_Desc.dimensions.x * m_Desc.dimensions.y * m_Desc.dimensions.z;
    case kShapeSphere: return 4.0f / 3.0f * pi * r * r * r;
    // A cylinder plus two half spheres: r = 1 and height 2 give pi * (2 + 4/3), about 10.47.
    case kShapeCapsule: return pi * r * r * (m_Desc.height + 4.0f / 3.0f * r);
    case kShapeConvex:
    case kShapeTriangleMesh:
    {
        // Mesh volumes are taken as their bounds' (mass shares only).
        btVector3 low, high;
        // Measured without the shape's pose, so turning the shape does not change its share.
        m_Collision->getAabb(IdentityTransform(), low, high);
        const btVector3 size = high - low;
        return float(size.x() * size.y() * size.z());
    }
    case kShapeWheel:
    case kShapeHeightField: return 0.0f;
    }
    return 0.0f;
}
} // namespace PhysicsKit
