/*
 * Reduces a curve with few keys to two cubics, so that reading its value, integral or double
 * integral takes only a few multiplications. Build has to succeed first, after which Evaluate
 * gives the scaled curve. Integrate and DoubleIntegrate overwrite the same coefficients, so a
 * built form serves one of the three readings at a time, and each conversion expects coefficients
 * fresh from Build.
 */
#include "Runtime/Particles/PolynomialCurve.h"

#include <algorithm>
#include <cmath>

PolynomialCubic GetCurveSegmentCubic(const AnimationCurve& curve, int index)
{
    AnimationCurve::Cache cache;
    curve.CalculateCacheData(cache, index, index + 1, 0.0f);
    return {cache.coeff[0], cache.coeff[1], cache.coeff[2], cache.coeff[3]};
}

namespace
{
PolynomialCubic ScaledCubic(const PolynomialCubic& cubic, float scale)
{
    return {cubic.c3 * scale, cubic.c2 * scale, cubic.c1 * scale, cubic.c0 * scale};
}

bool FitsTwoSegments(const AnimationCurve& curve)
{
    const int count = curve.GetKeyCount();
    // No keys leave the form at zero and one key makes a constant, so key times matter only from
    // two keys on.
    if (count < 2)
        return true;
    return count <= 3 && std::fabs(curve.GetKey(0).time) < 0.0001f && std::fabs(curve.GetKey(count - 1).time - 1.0f) < 0.0001f;
}
} // namespace

bool PolynomialCurve::Build(const AnimationCurve& curve, float scale)
{
    if (!FitsTwoSegments(curve))
        return false;
    *this = PolynomialCurve();
    const int count = curve.GetKeyCount();
    if (count == 1)
    {
        segments[0].c0 = segments[1].c0 = scale * curve.GetKey(0).value;
    }
    else if (count >= 2)
    {
        segments[0] = ScaledCubic(GetCurveSegmentCubic(curve, 0), scale);
        if (count == 3)
        {
            split = curve.GetKey(1).time;
            segments[1] = ScaledCubic(GetCurveSegmentCubic(curve, 1), scale);
        }
        else
        {
            // With two keys split stays 1, so every t up to 1 reads segment 0.
            segments[1] = segments[0];
        }
    }
    return true;
}

float PolynomialCurve::Evaluate(float t) const
{
    return t <= split ? segments[0].Evaluate(t) : segments[1].Evaluate(t - split);
}

void PolynomialCurve::Integrate()
{
    segments[0] = segments[0].Integrated();
    segments[1] = segments[1].Integrated();
}

void PolynomialCurve::DoubleIntegrate()
{
    // Taken before the coefficients are replaced below, since it needs the curve's own cubic.
    integralAtSplit = split * segments[0].Integrated().Evaluate(split);
    segments[0] = segments[0].DoubleIntegrated();
    segments[1] = segments[1].DoubleIntegrated();
}

float PolynomialCurve::EvaluateIntegral(float t) const
{
    const float x0 = std::min(t, split);
    const float x1 = std::max(t - split, 0.0f);
    return x0 * segments[0].Evaluate(x0) + x1 * segments[1].Evaluate(x1);
}

// Past the split, the first integral reached there goes on adding linearly, hence the last term.
// For a constant 2 with split 0.5 and t = 1: 0.25 + 0.25 + 1 * 0.5 = 1, which equals 2 * t² / 2.
float PolynomialCurve::EvaluateDoubleIntegral(float t) const
{
    const float x0 = std::min(t, split);
    const float x1 = std::max(t - split, 0.0f);
    return x0 * x0 * segments[0].Evaluate(x0) + x1 * x1 * segments[1].Evaluate(x1) + integralAtSplit * x1;
}
