/*
 * Adds curve-driven spin to particles, either step by step into angularVelocity or at once into
 * rotation. Each Update picks the curve's form once for the whole range and runs a loop
 * instantiated for that form, so the choice isn't repeated per particle. The age form reads the
 * curve by particle age, the speed form by a speed remapped to [0, 1]. Random numbers come from
 * the particle's seed plus the module's offset, so no random state is kept between calls.
 */
#include "Runtime/Particles/RotationModules.h"

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleCurveForms.h"
#include "Runtime/Particles/ParticleCurveIntegrals.h"
#include "Runtime/Particles/ParticleSpaceConversion.h"
#include "Runtime/Particles/SeededRandom01.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
template <CurveForm Form>
void AddAngularVelocityOverAge(const MinMaxCurve& curve, ParticleBuffer& particles, size_t first, size_t end)
{
    float* angularVelocity = particles.angularVelocity.data();
    const std::uint32_t* seeds = particles.randomSeed.data();
    ForEachCurveValueAs<Form>(
        curve, particles, first, end, [seeds](size_t i) { return SeededRandom01(seeds[i] + RotationModule::kRandomOffset); },
        [angularVelocity](size_t i, float value) { angularVelocity[i] += value; });
}

template <CurveForm Form>
void AddAngularVelocityOverSpeed(const MinMaxCurve& curve, RemapScaleOffset remap, ParticleBuffer& particles,
                                 size_t first, size_t end)
{
    float* angularVelocity = particles.angularVelocity.data();
    // A constant curve depends on neither speed nor seed, so this branch skips the square root and
    // the random draw.
    if constexpr (Form == CurveForm::kConstant)
    {
        const float value = curve.GetScalar();
        for (size_t i = first; i < end; ++i)
            angularVelocity[i] += value;
    }
    else
    {
        const Vector3f* velocity = particles.velocity.data();
        const Vector3f* moduleVelocity = particles.moduleVelocity.data();
        const std::uint32_t* seeds = particles.randomSeed.data();
        for (size_t i = first; i < end; ++i)
        {
            // Speed counts both velocity arrays, so movement added by other modules also drives
            // the spin. With a range of 2 to 6, a speed of 4 gives t = 0.5, and speeds outside the
            // range hold the curve's end values.
            const float speed = Magnitude(velocity[i] + moduleVelocity[i]);
            // NaN stays NaN here; the curve evaluation takes it without harm.
            float t = speed * remap.scale + remap.offset;
            t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
            const float r = SeededRandom01(seeds[i] + RotationBySpeedModule::kRandomOffset);
            angularVelocity[i] += EvaluateCurveAs<Form>(curve, t, r);
        }
    }
}
} // namespace

void RotationModule::Update(ParticleBuffer& particles, size_t first, size_t end) const
{
    if (!particles.HasAngularVelocity())
        return;
    switch (ChooseCurveForm(curve))
    {
    case CurveForm::kConstant:
        AddAngularVelocityOverAge<CurveForm::kConstant>(curve, particles, first, end);
        break;
    case CurveForm::kPolynomial:
        AddAngularVelocityOverAge<CurveForm::kPolynomial>(curve, particles, first, end);
        break;
    case CurveForm::kGeneral:
        AddAngularVelocityOverAge<CurveForm::kGeneral>(curve, particles, first, end);
        break;
    }
}

void RotationModule::StartProcedural(ParticleBuffer& particles) const
{
    const CurveIntegrals integral(curve, CurveIntegrals::kFirst);
    const size_t count = particles.GetCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float r = SeededRandom01(particles.randomSeed[i] + kRandomOffset);
        // The integral runs over normalized age, so the lifetime scales it back to time. A
        // constant 3 at half of a lifetime of 2 gives 2 * 1.5 = 3, one time unit of spin.
        particles.rotation[i] += particles.startLifetime[i] * integral.Evaluate(NormalizedAge(particles, i), r);
    }
}

void RotationBySpeedModule::Update(ParticleBuffer& particles, size_t first, size_t end) const
{
    if (!particles.HasAngularVelocity())
        return;
    const RemapScaleOffset remap = GetRemapScaleOffset(range.x, range.y);
    switch (ChooseCurveForm(curve))
    {
    case CurveForm::kConstant:
        AddAngularVelocityOverSpeed<CurveForm::kConstant>(curve, remap, particles, first, end);
        break;
    case CurveForm::kPolynomial:
        AddAngularVelocityOverSpeed<CurveForm::kPolynomial>(curve, remap, particles, first, end);
        break;
    case CurveForm::kGeneral:
        AddAngularVelocityOverSpeed<CurveForm::kGeneral>(curve, remap, particles, first, end);
        break;
    }
}

void RotationBySpeedModule::CheckConsistency()
{
    // The negated comparison also catches a NaN in y, which a plain y < x + 0.001 would let
    // through.
    if (!(range.y >= range.x + 0.001f))
        range.y = range.x + 0.001f;
    // At x = 1000000 neighbouring floats lie 0.0625 apart, so adding 0.001 changes nothing and y
    // can still equal x here. The step to the next float keeps the remap from dividing by a zero
    // width.
    if (!(range.y > range.x) && std::isfinite(range.x))
        range.y = std::nextafter(range.x, std::numeric_limits<float>::infinity());
}
