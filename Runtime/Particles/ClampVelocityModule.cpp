#include "Runtime/Particles/ClampVelocityModule.h"

#include "Runtime/Particles/ParticleSystemCurves.h"

#include <algorithm>

void ClampVelocityModule::CheckConsistency()
{
    // NaN keeps nothing of the excess: it becomes 0.
    dampen = dampen > 0.0f ? std::min(dampen, 1.0f) : 0.0f;
    ClampCurveScalarToPositive(x);
    ClampCurveScalarToPositive(y);
    ClampCurveScalarToPositive(z);
    ClampCurveScalarToPositive(magnitude);
}
