/*
 * Turns a keyframe curve into cubics and integrates them in closed form. Build fills the segments,
 * Integrate or DoubleIntegrate then replaces the coefficients, and the matching evaluator reads
 * them. Each of these works in place, so a built curve can be integrated only once, one way,
 * before it is built again.
 */
#include "Runtime/Particles/PiecewisePolynomialCurve.h"

#include <algorithm>

namespace
{
constexpr float kLastSegmentEnd = 1.01f;

PolynomialCubic ConstantCubic(float value)
{
    return {0.0f, 0.0f, 0.0f, value};
}
} // namespace

int PiecewisePolynomialCurve::CountSegments(const AnimationCurve& curve)
{
    const int count = curve.GetKeyCount();
    if (count < 2)
        return 1;
    return (count - 1) + (curve.GetKey(0).time != 0.0f) + (curve.GetKey(count - 1).time != 1.0f);
}

bool PiecewisePolynomialCurve::Build(const AnimationCurve& curve, float scale)
{
    *this = PiecewisePolynomialCurve();
    const int keyCount = curve.GetKeyCount();
    const bool fits = CountSegments(curve) <= kMaxSegments;
    auto add = [&](const PolynomialCubic& cubic, float end) {
        if (segmentCount == kMaxSegments)
            return;
        segments[segmentCount] = {cubic.c3 * scale, cubic.c2 * scale, cubic.c1 * scale, cubic.c0 * scale};
        segmentEnds[segmentCount++] = end;
    };
    if (keyCount < 2)
    {
        add(ConstantCubic(keyCount == 1 ? curve.GetKey(0).value : 0.0f), kLastSegmentEnd);
        return true;
    }
    const AnimationCurve::Keyframe& first = curve.GetKey(0);
    const AnimationCurve::Keyframe& last = curve.GetKey(keyCount - 1);
    // Keys at 0.2 and 0.8 give a constant run to 0.2, one cubic to 0.8 and a constant run whose
    // end is then moved from 1 to 1.01.
    if (first.time != 0.0f)
        add(ConstantCubic(first.value), first.time);
    for (int i = 0; i + 1 < keyCount; ++i)
        add(GetCurveSegmentCubic(curve, i), curve.GetKey(i + 1).time);
    if (last.time != 1.0f)
        add(ConstantCubic(last.value), 1.0f);
    segmentEnds[segmentCount - 1] = kLastSegmentEnd;
    return fits;
}

int PiecewisePolynomialCurve::FindSegment(float t) const
{
    for (int i = 0; i < segmentCount; ++i)
        if (segmentEnds[i] >= t)
            return i;
    return -1;
}

// Stores the integral up to the start of each segment. Integrated leaves out one factor of x,
// hence the multiplication by length: a constant 2 over 0.5 adds 1.
void PiecewisePolynomialCurve::ComputeIntegralOffsets()
{
    float offset = 0.0f;
    for (int i = 0; i < segmentCount; ++i)
    {
        integralOffsets[i] = offset;
        const float length = std::max(segmentEnds[i] - GetSegmentStart(i), 0.0f);
        offset += length * segments[i].Integrated().Evaluate(length);
    }
}

void PiecewisePolynomialCurve::Integrate()
{
    ComputeIntegralOffsets();
    for (int i = 0; i < segmentCount; ++i)
        segments[i] = segments[i].Integrated();
}

void PiecewisePolynomialCurve::DoubleIntegrate()
{
    // Must run before the loop replaces the coefficients it reads.
    ComputeIntegralOffsets();
    float offset = 0.0f;
    for (int i = 0; i < segmentCount; ++i)
    {
        segments[i] = segments[i].DoubleIntegrated();
        doubleIntegralOffsets[i] = offset;
        const float length = std::max(segmentEnds[i] - GetSegmentStart(i), 0.0f);
        // The first term carries the integral reached before this segment along its length. In a
        // first segment of constant 2 and length 0.5 it is 0, and the second term adds 0.25.
        offset += integralOffsets[i] * length + length * length * segments[i].Evaluate(length);
    }
}

float PiecewisePolynomialCurve::EvaluateIntegral(float t) const
{
    const int i = FindSegment(t);
    if (i < 0)
        return 1.0f;
    const float x = t - GetSegmentStart(i);
    return integralOffsets[i] + x * segments[i].Evaluate(x);
}

float PiecewisePolynomialCurve::EvaluateDoubleIntegral(float t) const
{
    const int i = FindSegment(t);
    if (i < 0)
        return 1.0f;
    const float x = t - GetSegmentStart(i);
    return doubleIntegralOffsets[i] + integralOffsets[i] * x + x * x * segments[i].Evaluate(x);
}
