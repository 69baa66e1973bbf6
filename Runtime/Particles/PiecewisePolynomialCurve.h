#pragma once
// A float curve over [0, 1] as up to eight cubics, for the closed-form
// motion of particles: constant runs before the first and after the last
// key, one Hermite cubic per pair of keys. Segment i covers
// (end(i − 1), end(i)] with end(−1) = 0 and is evaluated at x = t − its
// start; the last segment ends at 1.01 so that t = 1 always finds one.
#include "Runtime/Particles/PolynomialCurve.h"

struct PiecewisePolynomialCurve
{
    static constexpr int kMaxSegments = 8;

    PolynomialCubic segments[kMaxSegments];
    float integralOffsets[kMaxSegments] = {};
    float doubleIntegralOffsets[kMaxSegments] = {};
    float segmentEnds[kMaxSegments] = {};
    int segmentCount = 0;

    // Segments a curve needs: (keys − 1) + (first time ≠ 0) + (last time ≠ 1), at least 1.
    static int CountSegments(const AnimationCurve& curve);
    // False when the curve needs more than eight segments; the first eight are built.
    bool Build(const AnimationCurve& curve, float scale);

    float GetSegmentStart(int i) const { return i == 0 ? 0.0f : segmentEnds[i - 1]; }
    // Index of the first segment whose end is ≥ t, or -1.
    int FindSegment(float t) const;

    // Turn the coefficients into those of the first or second integral and
    // fill the offsets; the evaluators answer 1 beyond every segment.
    void Integrate();
    void DoubleIntegrate();
    float EvaluateIntegral(float t) const;
    float EvaluateDoubleIntegral(float t) const;

private:
    void ComputeIntegralOffsets();
};
