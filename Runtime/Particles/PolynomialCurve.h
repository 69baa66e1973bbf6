#pragma once
// Compact forms of a float curve over [0, 1] for fast evaluation and for
// the closed-form (integrated) motion of particles. A cubic's coefficients
// are c3, c2, c1, c0: value = c0 + x·(c1 + x·(c2 + x·c3)).
#include "Runtime/Core/Math/AnimationCurve.h"

struct PolynomialCubic
{
    float c3 = 0, c2 = 0, c1 = 0, c0 = 0;

    float Evaluate(float x) const { return c0 + x * (c1 + x * (c2 + x * c3)); }
    // Coefficients of the first integral (c3/4, c2/3, c1/2, c0) and of the
    // second (c3/20, c2/12, c1/6, c0/2), each still to be multiplied by x or x².
    PolynomialCubic Integrated() const { return {c3 / 4.0f, c2 / 3.0f, c1 / 2.0f, c0}; }
    PolynomialCubic DoubleIntegrated() const { return {c3 / 20.0f, c2 / 12.0f, c1 / 6.0f, c0 / 2.0f}; }
};

// The Hermite cubic of keys index and index + 1, in time relative to the first.
PolynomialCubic GetCurveSegmentCubic(const AnimationCurve& curve, int index);

// Two cubics: segment 0 at x = t for t ≤ split, segment 1 at x = t − split after.
struct PolynomialCurve
{
    PolynomialCubic segments[2];
    float split = 1.0f;
    float integralAtSplit = 0.0f; // filled by DoubleIntegrate

    // Fails and leaves the form untouched unless the curve has fewer than
    // two keys or at most three spanning [0, 1] (within 0.0001).
    bool Build(const AnimationCurve& curve, float scale);
    float Evaluate(float t) const;

    // Turn the coefficients into those of the first or second integral;
    // evaluate the result with EvaluateIntegral or EvaluateDoubleIntegral.
    void Integrate();
    void DoubleIntegrate();
    float EvaluateIntegral(float t) const;
    float EvaluateDoubleIntegral(float t) const;
};
