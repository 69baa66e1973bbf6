#include "Runtime/Particles/CollisionModule.h"

#include <algorithm>

namespace
{
// NaN takes the lower bound.
float ClampCollisionSetting(float value, float low, float high)
{
    return value > low ? std::min(value, high) : low;
}
} // namespace

void CollisionModule::CheckConsistency()
{
    dampen = ClampCollisionSetting(dampen, 0.0f, 1.0f);
    bounce = ClampCollisionSetting(bounce, 0.0f, 2.0f);
    energyLossOnCollision = ClampCollisionSetting(energyLossOnCollision, 0.0f, 1.0f);
    particleRadius = particleRadius > 0.01f ? particleRadius : 0.01f;
}
