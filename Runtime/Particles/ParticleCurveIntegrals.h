#pragma once
// The integrals from 0 of a MinMaxCurve's min and max forms over normalized
// age, for the closed-form motion of particles: the polynomial forms when
// they are valid, else piecewise forms of the curves, and constant forms for
// the two scalar modes. Built once per call, evaluated per particle.
#include "Runtime/Core/Math/MinMaxAABB.h"
#include "Runtime/Core/Math/Matrix4x4.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/PiecewisePolynomialCurve.h"

class CurveIntegrals
{
public:
    enum Order
    {
        kFirst = 1,
        kSecond = 2,
    };
    CurveIntegrals(const MinMaxCurve& curve, Order order);

    // (1 - r) * integral of the min form at t + r * that of the max form.
    float Evaluate(float t, float r) const;

private:
    float EvaluateForm(const PolynomialCurve& polynomial, const PiecewisePolynomialCurve& piecewise, float t) const;

    PolynomialCurve m_MinPolynomial, m_MaxPolynomial;
    PiecewisePolynomialCurve m_MinPiecewise, m_MaxPiecewise;
    bool m_Polynomial = true;
    Order m_Order;
};

// The box of a displacement range given per axis in the module's own
// space, brought into the simulation space by the inverse of localToWorld
// when the module's values are in world space (its eight corners, translation
// included).
MinMaxAABB BringModuleBoxIntoSimulationSpace(const Vector3f& low, const Vector3f& high, bool inWorldSpace,
                                             const Matrix4x4f& localToWorld);
