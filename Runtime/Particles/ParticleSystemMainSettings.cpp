/*
 * Brings the stored timing values into range; length is tested for NaN first because std::clamp
 * would pass one through, while an infinite length becomes 100000.
 */
#include "Runtime/Particles/ParticleSystemMainSettings.h"

#include <algorithm>
#include <cmath>

namespace
{
float FiniteAtLeast(float value, float low)
{
    return std::isfinite(value) && value > low ? value : low;
}
} // namespace

void ParticleSystemMainSettings::CheckConsistency()
{
    lengthInSec = std::isnan(lengthInSec) ? 0.1f : std::clamp(lengthInSec, 0.1f, 100000.0f);
    startDelay = FiniteAtLeast(startDelay, 0.0f);
    speed = FiniteAtLeast(speed, 0.0f);
}
