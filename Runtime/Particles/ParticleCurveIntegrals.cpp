/*
 * Reduces each curve mode to a min and a max form, integrates both in place on construction, and
 * blends the two results for each query. m_Polynomial records which pair of forms was filled and
 * m_Order which integral was prepared, and evaluation follows both. A separate helper brings a
 * displacement box into simulation space.
 */
#include "Runtime/Particles/ParticleCurveIntegrals.h"

#include "Runtime/Geometry/AABBUtility.h"

namespace
{
// A value that holds for every age.
PolynomialCurve ConstantPolynomial(float value)
{
    PolynomialCurve form;
    // Both segments get the value, so it holds whichever of them an age falls in.
    form.segments[0].c0 = form.segments[1].c0 = value;
    return form;
}

float FirstKeyOrZero(const AnimationCurve& curve) { return curve.GetKeyCount() > 0 ? curve.GetKey(0).value : 0.0f; }

template <class Form>
void IntegrateForm(Form& form, CurveIntegrals::Order order)
{
    if (order == CurveIntegrals::kFirst)
        form.Integrate();
    else
        form.DoubleIntegrate();
}
} // namespace

CurveIntegrals::CurveIntegrals(const MinMaxCurve& curve, Order order) : m_Order(order)
{
    const float scalar = curve.GetScalar();
    switch (curve.GetState())
    {
    case kMinMaxScalar:
        m_MinPolynomial = m_MaxPolynomial = ConstantPolynomial(scalar);
        break;
    case kMinMaxRandomBetweenScalars:
        // Each bound is the scalar times the curve's first key: scalar 2 and a key of 0.5 give 1.
        // A curve without keys counts as 0.
        m_MinPolynomial = ConstantPolynomial(scalar * FirstKeyOrZero(curve.GetMinCurve()));
        m_MaxPolynomial = ConstantPolynomial(scalar * FirstKeyOrZero(curve.GetMaxCurve()));
        break;
    default:
        if (curve.IsPolynomialValid())
        {
            m_MinPolynomial = curve.GetMinPolynomial();
            m_MaxPolynomial = curve.GetMaxPolynomial();
        }
        else
        {
            m_Polynomial = false;
            m_MaxPiecewise.Build(curve.GetMaxCurve(), scalar);
            // A single curve fills both forms, so the blend gives the same result whatever r is.
            m_MinPiecewise.Build(curve.GetState() == kMinMaxRandomBetweenCurves ? curve.GetMinCurve() : curve.GetMaxCurve(),
                                 scalar);
        }
        break;
    }
    if (m_Polynomial)
    {
        IntegrateForm(m_MinPolynomial, order);
        IntegrateForm(m_MaxPolynomial, order);
    }
    else
    {
        IntegrateForm(m_MinPiecewise, order);
        IntegrateForm(m_MaxPiecewise, order);
    }
}

float CurveIntegrals::EvaluateForm(const PolynomialCurve& polynomial, const PiecewisePolynomialCurve& piecewise,
                                   float t) const
{
    if (m_Polynomial)
        return m_Order == kFirst ? polynomial.EvaluateIntegral(t) : polynomial.EvaluateDoubleIntegral(t);
    return m_Order == kFirst ? piecewise.EvaluateIntegral(t) : piecewise.EvaluateDoubleIntegral(t);
}

float CurveIntegrals::Evaluate(float t, float r) const
{
    // Blending after integration works because r does not depend on t. With constants 1 and 3,
    // first order, t = 0.5 and r = 0.25 this is 0.75 * 0.5 + 0.25 * 1.5 = 0.75, the integral of
    // the blended value 1.5.
    return (1.0f - r) * EvaluateForm(m_MinPolynomial, m_MinPiecewise, t) +
           r * EvaluateForm(m_MaxPolynomial, m_MaxPiecewise, t);
}

MinMaxAABB BringModuleBoxIntoSimulationSpace(const Vector3f& low, const Vector3f& high, bool inWorldSpace,
                                             const Matrix4x4f& localToWorld)
{
    MinMaxAABB box;
    box.m_Min = low;
    box.m_Max = high;
    if (!inWorldSpace)
        return box;
    Matrix4x4f worldToLocal;
    InvertAffineMatrix(localToWorld, worldToLocal);
    // The transform works on centre and half-size: low (0,0,0) and high (2,4,6) give (1,2,3) for
    // both.
    AABB centred{(low + high) * 0.5f, (high - low) * 0.5f};
    TransformAABBSlow(centred, worldToLocal, centred);
    box.m_Min = centred.m_Center - centred.m_Extent;
    box.m_Max = centred.m_Center + centred.m_Extent;
    return box;
}
