#pragma once
// A module parameter over normalized time t in [0, 1]: a constant, a curve,
// a random blend between two curves or between two constants, picked per
// particle by a random value r in [0, 1]. Keeps a polynomial form of its
// curves when they are simple enough, and offers the value ranges of the
// parameter and of its integrals for bounds and closed-form motion.
#include "Runtime/Core/Math/AnimationCurve.h"
#include "Runtime/Core/Math/AnimationCurveTransfer.h"
#include "Runtime/Particles/PolynomialCurve.h"

#include <cstdint>
#include <utility>

enum MinMaxCurveState : std::int16_t
{
    kMinMaxScalar = 0,
    kMinMaxCurve = 1,
    kMinMaxRandomBetweenCurves = 2,
    kMinMaxRandomBetweenScalars = 3,
};

class MinMaxCurve
{
public:
    MinMaxCurve();

    // Rebuilds both polynomial forms from the curves (the min form from
    // "minCurve" only in the random modes), scaled by "scalar".
    void BuildPolynomialForms();
    // Makes curve the constant value over [0, 1] and polynomial its form.
    static void SetConstantCurve(AnimationCurve& curve, PolynomialCurve& polynomial, float value);

    float Evaluate(float t, float r) const;
    // (min, max) over [0, 1] of the value, of its integral and of its double integral.
    std::pair<float, float> GetRange() const;
    std::pair<float, float> GetIntegralRange() const;
    std::pair<float, float> GetDoubleIntegralRange() const;
    // The curves in use fit the eight segments of the piecewise form.
    bool IsClosedFormCompatible() const;

    float GetScalar() const { return scalar; }
    void SetScalar(float value) { scalar = value; BuildPolynomialForms(); }
    std::int16_t GetState() const { return minMaxState; }
    void SetState(std::int16_t state) { minMaxState = state; BuildPolynomialForms(); }
    bool IsPolynomialValid() const { return polynomialValid; }
    const PolynomialCurve& GetMaxPolynomial() const { return maxPolynomial; }
    const PolynomialCurve& GetMinPolynomial() const { return minPolynomial; }
    // After editing the curves call BuildPolynomialForms.
    AnimationCurve& GetMaxCurve() { return maxCurve; }
    AnimationCurve& GetMinCurve() { return minCurve; }
    const AnimationCurve& GetMaxCurve() const { return maxCurve; }
    const AnimationCurve& GetMinCurve() const { return minCurve; }

    static const char* GetTypeString() { return "MinMaxCurve"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

private:
    bool UsesMinCurve() const { return minMaxState == kMinMaxRandomBetweenCurves || minMaxState == kMinMaxRandomBetweenScalars; }
    const AnimationCurve& SecondCurve() const { return UsesMinCurve() ? minCurve : maxCurve; }

    PolynomialCurve maxPolynomial;
    PolynomialCurve minPolynomial;
    float scalar = 1.0f;
    std::int16_t minMaxState = kMinMaxScalar;
    bool polynomialValid = false;
    AnimationCurve maxCurve;
    AnimationCurve minCurve;
};

template <class TransferFunction>
void MinMaxCurve::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(scalar, "scalar");
    transfer.Transfer(maxCurve, "maxCurve");
    transfer.Transfer(minCurve, "minCurve");
    transfer.Transfer(minMaxState, "minMaxState");
    transfer.Align();
    if constexpr (TransferFunction::IsReading())
        BuildPolynomialForms();
}
