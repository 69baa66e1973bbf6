/*
 * Validates surface materials and blends the values of two touching surfaces. A material takes
 * over a description only as a whole, after it passes the check.
 */
#include "Platform/PhysicsKit/Material.h"

#include <algorithm>
#include <cmath>

namespace PhysicsKit
{
bool MaterialDesc::IsValid() const
{
    // The negated comparison catches NaN, isfinite catches infinity.
    for (float value : {dynamicFriction, staticFriction, dynamicFrictionV, staticFrictionV})
        if (!(value >= 0.0f) || !std::isfinite(value))
            return false;
    if (!(restitution >= 0.0f && restitution <= 1.0f))
        return false;
    if (frictionCombineMode < kCombineAverage || frictionCombineMode > kCombineMax ||
        restitutionCombineMode < kCombineAverage || restitutionCombineMode > kCombineMax)
        return false;
    // The direction must be a unit vector only when it is used.
    if (flags & kMaterialAnisotropic)
    {
        const Vec3& d = dirOfAnisotropy;
        if (std::fabs(d.x * d.x + d.y * d.y + d.z * d.z - 1.0f) > 1e-3f)
            return false;
    }
    return true;
}

float CombineMaterialValues(float a, float b, int mode)
{
    switch (mode)
    {
    case kCombineMin: return std::min(a, b);
    case kCombineMultiply: return a * b;
    case kCombineMax: return std::max(a, b);
    // Covers kCombineAverage and unknown modes: 0.2 and 0.6 give 0.4, where multiplying gives
    // 0.12.
    default: return 0.5f * (a + b);
    }
}

bool Material::LoadFromDesc(const MaterialDesc& desc)
{
    if (!desc.IsValid())
        return false;
    m_Desc = desc;
    return true;
}
} // namespace PhysicsKit
