/*
 * Evaluates a module parameter and bounds its value, integral and double integral over time.
 * BuildPolynomialForms turns the keyed curves into polynomials with the scalar already multiplied
 * in, and polynomialValid records whether both could be built. When that flag is set, Evaluate and
 * the integral ranges read the polynomials; otherwise Evaluate falls back to the keyed curves and
 * the ranges to temporary piecewise forms. The flag and the forms are caches, so they must be
 * rebuilt after a change to the curves, the scalar or the state.
 */
#include "Runtime/Particles/MinMaxCurve.h"

#include "Runtime/Particles/PiecewisePolynomialCurve.h"
#include "Runtime/Particles/SolveCubic.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
constexpr float kInfinity = std::numeric_limits<float>::infinity();

void MakeFlatCurve(AnimationCurve& curve, float value)
{
    const Keyframe keys[2] = {Keyframe(0.0f, value), Keyframe(1.0f, value)};
    curve.GetKeys().assign(keys, keys + 2);
    // The keys were replaced directly, so anything the curve cached from the old ones must be
    // dropped.
    curve.InvalidateCache();
}

// A curve read from a file may hold no keys; it then counts as 0.
float FirstKeyValue(const AnimationCurve& curve)
{
    return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f;
}

void Include(std::pair<float, float>& range, float value)
{
    // The running bound is the first argument on purpose: a NaN value then compares false and
    // leaves the range as it was.
    range.first = std::min(range.first, value);
    range.second = std::max(range.second, value);
}

// Extremes of a curve between its first and last key.
void IncludeCurveExtremes(std::pair<float, float>& range, const AnimationCurve& curve)
{
    const int count = curve.GetKeyCount();
    if (count == 0)
        return;
    Include(range, curve.GetKey(0).value);
    for (int i = 0; i + 1 < count; ++i)
    {
        const PolynomialCubic cubic = GetCurveSegmentCubic(curve, i);
        const float length = curve.GetKey(i + 1).time - curve.GetKey(i).time;
        float roots[2];
        // The cubic runs on time since the segment's left key, and its turning points are the
        // roots of its derivative. A root exactly at the end may be skipped because the end value
        // is included below.
        const int rootCount = SolveQuadratic(3.0f * cubic.c3, 2.0f * cubic.c2, cubic.c1, roots);
        for (int r = 0; r < rootCount; ++r)
            if (roots[r] >= 0.0f && roots[r] < length)
                Include(range, cubic.Evaluate(roots[r]));
        Include(range, cubic.Evaluate(length));
    }
}

// The integral's value where the integrand of a segment changes sign and at its end.
template <class Integral>
void IncludeSegmentIntegral(std::pair<float, float>& range, const PolynomialCubic& integrand, float start, float length,
                            const Integral& integral)
{
    // Roots count from the segment's start while the integral takes curve time: a root at 0.2 in a
    // segment starting at 0.5 is read at 0.7.
    float roots[3];
    const int rootCount = SolveCubic(integrand.c3, integrand.c2, integrand.c1, integrand.c0, roots);
    for (int r = 0; r < rootCount; ++r)
        if (roots[r] >= 0.0f && roots[r] <= length)
            Include(range, integral(start + roots[r]));
    Include(range, integral(start + length));
}

void IncludeIntegral(std::pair<float, float>& range, const PolynomialCurve& form)
{
    // Integrates a copy, because the root search still needs the coefficients of the integrand.
    PolynomialCurve integrated = form;
    integrated.Integrate();
    auto integral = [&](float t) { return integrated.EvaluateIntegral(t); };
    IncludeSegmentIntegral(range, form.segments[0], 0.0f, form.split, integral);
    IncludeSegmentIntegral(range, form.segments[1], form.split, 1.0f - form.split, integral);
}

void IncludeIntegral(std::pair<float, float>& range, const PiecewisePolynomialCurve& form)
{
    PiecewisePolynomialCurve integrated = form;
    integrated.Integrate();
    auto integral = [&](float t) { return integrated.EvaluateIntegral(t); };
    for (int i = 0; i < form.segmentCount; ++i)
    {
        const float start = form.GetSegmentStart(i);
        IncludeSegmentIntegral(range, form.segments[i], start, std::max(form.segmentEnds[i] - start, 0.0f), integral);
    }
}

// Estimates by sampling at 0.05, 0.10 and so on up to about 1, so a peak between two samples
// counts only by its neighbours.
template <class Form>
void IncludeDoubleIntegral(std::pair<float, float>& range, const Form& form)
{
    Form integrated = form;
    integrated.DoubleIntegrate();
    float t = 0.0f;
    for (int i = 0; i < 20; ++i)
    {
        t += 0.05f;
        Include(range, integrated.EvaluateDoubleIntegral(t));
    }
}
} // namespace

MinMaxCurve::MinMaxCurve()
{
    MakeFlatCurve(maxCurve, 1.0f);
    MakeFlatCurve(minCurve, 0.0f);
    // In the default scalar state SecondCurve is maxCurve, so both forms hold 1 here, not the 0 of
    // minCurve.
    BuildPolynomialForms();
}

void MinMaxCurve::BuildPolynomialForms()
{
    // Two separate statements, so that a failed max form does not keep the min form from being
    // rebuilt.
    const bool maxBuilt = maxPolynomial.Build(maxCurve, scalar);
    const bool minBuilt = minPolynomial.Build(SecondCurve(), scalar);
    polynomialValid = maxBuilt && minBuilt;
}

void MinMaxCurve::SetConstantCurve(AnimationCurve& curve, PolynomialCurve& polynomial, float value)
{
    MakeFlatCurve(curve, value);
    polynomial.Build(curve, 1.0f);
}

float MinMaxCurve::Evaluate(float t, float r) const
{
    switch (minMaxState)
    {
    case kMinMaxRandomBetweenScalars:
        // With scalar 2, first keys 0.5 and 3, and r = 0.25 this gives 0.75 * 1 + 0.25 * 6 = 2.25.
        return (1.0f - r) * (scalar * FirstKeyValue(minCurve)) + r * (scalar * FirstKeyValue(maxCurve));
    case kMinMaxCurve:
    case kMinMaxRandomBetweenCurves:
        // In the single-curve state both polynomials come from maxCurve, so the blend yields that
        // curve whatever r is. The scalar is already in them, unlike in the keyed curves below.
        if (polynomialValid)
            return (1.0f - r) * minPolynomial.Evaluate(t) + r * maxPolynomial.Evaluate(t);
        if (minMaxState == kMinMaxCurve)
            return maxCurve.Evaluate(t) * scalar;
        return r * (maxCurve.Evaluate(t) * scalar) + (1.0f - r) * (minCurve.Evaluate(t) * scalar);
    default:
        return scalar;
    }
}

std::pair<float, float> MinMaxCurve::GetRange() const
{
    // Starts inverted, so the first value included becomes both bounds.
    std::pair<float, float> range(kInfinity, -kInfinity);
    IncludeCurveExtremes(range, maxCurve);
    if (UsesMinCurve())
        IncludeCurveExtremes(range, minCurve);
    return {range.first * scalar, range.second * scalar};
}

std::pair<float, float> MinMaxCurve::GetIntegralRange() const
{
    // An integral from 0 is 0 at t = 0, so 0 belongs to the range from the start.
    std::pair<float, float> range(0.0f, 0.0f);
    if (polynomialValid)
    {
        IncludeIntegral(range, maxPolynomial);
        IncludeIntegral(range, minPolynomial);
        return range;
    }
    PiecewisePolynomialCurve maxForm, minForm;
    maxForm.Build(maxCurve, scalar);
    minForm.Build(SecondCurve(), scalar);
    IncludeIntegral(range, maxForm);
    IncludeIntegral(range, minForm);
    return range;
}

std::pair<float, float> MinMaxCurve::GetDoubleIntegralRange() const
{
    std::pair<float, float> range(0.0f, 0.0f);
    if (polynomialValid)
    {
        IncludeDoubleIntegral(range, maxPolynomial);
        IncludeDoubleIntegral(range, minPolynomial);
        return range;
    }
    PiecewisePolynomialCurve maxForm, minForm;
    maxForm.Build(maxCurve, scalar);
    minForm.Build(SecondCurve(), scalar);
    IncludeDoubleIntegral(range, maxForm);
    IncludeDoubleIntegral(range, minForm);
    return range;
}

bool MinMaxCurve::IsClosedFormCompatible() const
{
    constexpr int kMax = PiecewisePolynomialCurve::kMaxSegments;
    if (PiecewisePolynomialCurve::CountSegments(maxCurve) > kMax)
        return false;
    // An unused min curve may have too many segments without ruling out the closed form.
    return !UsesMinCurve() || PiecewisePolynomialCurve::CountSegments(minCurve) <= kMax;
}
