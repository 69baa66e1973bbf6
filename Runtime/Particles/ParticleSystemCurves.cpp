#include "Runtime/Particles/ParticleSystemCurves.h"

#include <cmath>

void ClampCurveScalarToPositive(MinMaxCurve& curve)
{
    const float scalar = curve.GetScalar();
    curve.SetScalar(scalar > 0.0f ? scalar : 0.0f);
}

void KeepRangeXBelowY(Vector2f& range)
{
    const float limit = range.y - 0.001f;
    // A NaN x takes the limit, so the speed mapping never divides by NaN.
    if (!(range.x <= limit))
        range.x = limit;
}
