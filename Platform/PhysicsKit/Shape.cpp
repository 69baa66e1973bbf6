#include "Platform/PhysicsKit/Shape.h"

#include <cmath>
#include <numbers>

#include <BulletCollision/CollisionShapes/btCollisionShape.h>

#include "Platform/PhysicsKit/Actor.h"

namespace PhysicsKit
{
bool ShapeDesc::IsValid() const
{
    auto positive = [](float v) { return std::isfinite(v) && v > 0.0f; };
    if (group >= kShapeGroupCount || !IsValidPose(localPose))
        return false;
    switch (type)
    {
    case kShapeBox: return positive(dimensions.x) && positive(dimensions.y) && positive(dimensions.z);
    case kShapeSphere: return positive(radius);
    case kShapeCapsule: return positive(radius) && std::isfinite(height) && height >= 0.0f;
    }
    return false;
}

Shape::Shape(Actor& actor, const ShapeDesc& desc, btCollisionShape* collision)
    : m_Actor(actor), m_Desc(desc), m_Collision(collision)
{
}

Shape::~Shape() { delete m_Collision; }

void Shape::SetGroup(uint16_t group)
{
    if (group < kShapeGroupCount)
        m_Desc.group = group;
}

void Shape::SetFlag(uint32_t flag, bool value)
{
    m_Desc.flags = value ? (m_Desc.flags | flag) : (m_Desc.flags & ~flag);
}

float Shape::GetVolume() const
{
    const float pi = std::numbers::pi_v<float>;
    const float r = m_Desc.radius;
    switch (m_Desc.type)
    {
    case kShapeBox: return 8.0f * m_Desc.dimensions.x * m_Desc.dimensions.y * m_Desc.dimensions.z;
    case kShapeSphere: return 4.0f / 3.0f * pi * r * r * r;
    case kShapeCapsule: return pi * r * r * (m_Desc.height + 4.0f / 3.0f * r);
    }
    return 0.0f;
}
} // namespace PhysicsKit
