#pragma once
// How the motion modules evaluate their curves over a particle range. The
// means of evaluation is chosen once per call so that the per-particle loop
// carries no mode tests; every means gives exactly MinMaxCurve::Evaluate.
#include "Runtime/Core/Math/Rand.h"
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Particles/MinMaxCurve.h"
#include "Runtime/Particles/ParticleBuffer.h"

#include <cstddef>
#include <cstdint>

enum class CurveForm
{
    kConstant,   // every curve a scalar: one value for all particles
    kPolynomial, // every curve a curve or two curves with valid polynomial forms
    kGeneral,    // the full evaluation per curve
};

// The form that serves all of the curves.
template <class... Curves>
CurveForm ChooseCurveForm(const Curves&... curves)
{
    if (((curves.GetState() == kMinMaxScalar) && ...))
        return CurveForm::kConstant;
    const auto polynomial = [](const MinMaxCurve& c) {
        return c.IsPolynomialValid() && (c.GetState() == kMinMaxCurve || c.GetState() == kMinMaxRandomBetweenCurves);
    };
    if ((polynomial(curves) && ...))
        return CurveForm::kPolynomial;
    return CurveForm::kGeneral;
}

// The polynomial forms blended by r, as MinMaxCurve::Evaluate blends them.
inline float EvaluatePolynomialForms(const MinMaxCurve& curve, float t, float r)
{
    return (1.0f - r) * curve.GetMinPolynomial().Evaluate(t) + r * curve.GetMaxPolynomial().Evaluate(t);
}

template <CurveForm Form>
float EvaluateCurveAs(const MinMaxCurve& curve, float t, float r)
{
    if constexpr (Form == CurveForm::kConstant)
        return curve.GetScalar();
    else if constexpr (Form == CurveForm::kPolynomial)
        return EvaluatePolynomialForms(curve, t, r);
    else
        return curve.Evaluate(t, r);
}

// (startLifetime - lifetime) / startLifetime, not clamped; non-finite for a
// start lifetime of 0.
inline float NormalizedAge(const ParticleBuffer& particles, size_t i)
{
    return (particles.startLifetime[i] - particles.lifetime[i]) / particles.startLifetime[i];
}

// The first three draws of a generator seeded with seed, x first.
inline Vector3f ThreeSeededRandoms(std::uint32_t seed)
{
    Rand random(seed);
    const float x = random.GetFloat();
    const float y = random.GetFloat();
    const float z = random.GetFloat();
    return {x, y, z};
}

// Calls apply(i, value) for every particle of [first, end) with the value of
// the three curves at the particle's age, each with its own random number
// from random(i) (a Vector3f).
template <CurveForm Form, class Random, class Apply>
void ForEachCurveTriple(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, const ParticleBuffer& particles,
                        size_t first, size_t end, Random&& random, Apply&& apply)
{
    if constexpr (Form == CurveForm::kConstant)
    {
        const Vector3f value(x.GetScalar(), y.GetScalar(), z.GetScalar());
        for (size_t i = first; i < end; ++i)
            apply(i, value);
    }
    else
    {
        for (size_t i = first; i < end; ++i)
        {
            const float t = NormalizedAge(particles, i);
            const Vector3f r = random(i);
            apply(i, Vector3f(EvaluateCurveAs<Form>(x, t, r.x), EvaluateCurveAs<Form>(y, t, r.y),
                              EvaluateCurveAs<Form>(z, t, r.z)));
        }
    }
}

// ForEachCurveTriple in the form chosen for the three curves.
template <class Random, class Apply>
void ForEachCurveTripleValue(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z,
                             const ParticleBuffer& particles, size_t first, size_t end, Random&& random, Apply&& apply)
{
    switch (ChooseCurveForm(x, y, z))
    {
    case CurveForm::kConstant:
        ForEachCurveTriple<CurveForm::kConstant>(x, y, z, particles, first, end, random, apply);
        break;
    case CurveForm::kPolynomial:
        ForEachCurveTriple<CurveForm::kPolynomial>(x, y, z, particles, first, end, random, apply);
        break;
    case CurveForm::kGeneral:
        ForEachCurveTriple<CurveForm::kGeneral>(x, y, z, particles, first, end, random, apply);
        break;
    }
}

// The same for one curve and one random number per particle (random(i) a float).
template <CurveForm Form, class Random, class Apply>
void ForEachCurveValueAs(const MinMaxCurve& curve, const ParticleBuffer& particles, size_t first, size_t end,
                         Random&& random, Apply&& apply)
{
    if constexpr (Form == CurveForm::kConstant)
    {
        const float value = curve.GetScalar();
        for (size_t i = first; i < end; ++i)
            apply(i, value);
    }
    else
    {
        for (size_t i = first; i < end; ++i)
            apply(i, EvaluateCurveAs<Form>(curve, NormalizedAge(particles, i), random(i)));
    }
}
