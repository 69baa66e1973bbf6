/*
 * Slows particles whose total velocity exceeds a limit read from curves, removing a fraction of
 * the excess on each call. Update takes one of two paths: a limit on the length of the velocity,
 * or one limit per axis, optionally measured in another space. Both add moduleVelocity before
 * limiting and subtract it again when storing, so only velocity is written. The range from first
 * to end must lie inside the particle buffer.
 */
#include "Runtime/Particles/ClampVelocityModule.h"

#include "Runtime/Particles/ParticleCurveForms.h"
#include "Runtime/Particles/ParticleSpaceConversion.h"
#include "Runtime/Particles/ParticleSystemCurves.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/SeededRandom01.h"

#include <algorithm>
#include <cmath>

void ClampVelocityModule::CheckConsistency()
{
    // NaN keeps nothing of the excess: it becomes 0.
    dampen = dampen > 0.0f ? std::min(dampen, 1.0f) : 0.0f;
    // A limit below 0 would make DampenComponent turn a component round instead of slowing it.
    ClampCurveScalarToPositive(x);
    ClampCurveScalarToPositive(y);
    ClampCurveScalarToPositive(z);
    ClampCurveScalarToPositive(magnitude);
}

namespace
{
// Speeds at or below this have no direction and end at rest.
constexpr float kMinClampSpeed = 0.00001f;

// An excess over limit loses dampen of itself; the test is strict.
float DampenExcess(float value, float limit, float dampen)
{
    // With value 10, limit 4 and dampen 0.25 the result is 7.5 + 1 = 8.5; the next call gives
    // 7.375. Dampen 1 lands on the limit at once, and 0 changes nothing.
    return value > limit ? value * (1.0f - dampen) + limit * dampen : value;
}

float DampenComponent(float c, float limit, float dampen)
{
    const float magnitude = std::fabs(c);
    // Written as a negated test so that a NaN speed or limit also returns c unchanged.
    if (!(magnitude > limit))
        return c;
    // The sign of c stays, so a negative limit reverses the component.
    const float limited = magnitude * (1.0f - dampen) + limit * dampen;
    return c < 0.0f ? -limited : limited;
}

// The curve form is a template argument, so UpdateMagnitude chooses it once per range and not once
// per particle.
template <CurveForm Form>
void ClampMagnitudes(const MinMaxCurve& magnitude, float dampen, ParticleBuffer& particles, size_t first, size_t end)
{
    Vector3f* velocity = particles.velocity.data();
    const Vector3f* moduleVelocity = particles.moduleVelocity.data();
    const std::uint32_t* seeds = particles.randomSeed.data();
    ForEachCurveValueAs<Form>(
        magnitude, particles, first, end,
        [seeds](size_t i) { return SeededRandom01(seeds[i] + ClampVelocityModule::kRandomOffset); },
        [&](size_t i, float limit) {
            const Vector3f total = velocity[i] + moduleVelocity[i];
            float speed = Magnitude(total);
            // A total near zero gets a zero direction, which avoids dividing by zero; velocity
            // then becomes -moduleVelocity and the total is exactly at rest.
            const Vector3f direction = speed > kMinClampSpeed ? total / speed : Vector3f(0, 0, 0);
            speed = DampenExcess(speed, limit, dampen);
            velocity[i] = direction * speed - moduleVelocity[i];
        });
}
} // namespace

void ClampVelocityModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                                 ParticleBuffer& particles, size_t first, size_t end) const
{
    if (separateAxis)
        UpdateSeparateAxes(settings, state, particles, first, end);
    else
        UpdateMagnitude(particles, first, end);
}

void ClampVelocityModule::UpdateMagnitude(ParticleBuffer& particles, size_t first, size_t end) const
{
    switch (ChooseCurveForm(magnitude))
    {
    case CurveForm::kConstant:
        ClampMagnitudes<CurveForm::kConstant>(magnitude, dampen, particles, first, end);
        break;
    case CurveForm::kPolynomial:
        ClampMagnitudes<CurveForm::kPolynomial>(magnitude, dampen, particles, first, end);
        break;
    case CurveForm::kGeneral:
        ClampMagnitudes<CurveForm::kGeneral>(magnitude, dampen, particles, first, end);
        break;
    }
}

void ClampVelocityModule::UpdateSeparateAxes(const ParticleSystemMainSettings& settings,
                                             const ParticleSystemState& state, ParticleBuffer& particles, size_t first,
                                             size_t end) const
{
    Matrix4x4f forward, back;
    // The matrix back takes the total velocity into the space of the limits, and forward returns
    // the result. When convert is false neither is used.
    const bool convert =
        GetSpaceConversionMatrices(forward, back, !settings.moveWithTransform, inWorldSpace, state.localToWorld);
    Vector3f* velocity = particles.velocity.data();
    const Vector3f* moduleVelocity = particles.moduleVelocity.data();
    for (size_t i = first; i < end; ++i)
    {
        const float t = NormalizedAge(particles, i);
        // The numbers come from the particle's own seed plus a fixed offset, one per axis, so they
        // do not depend on the order in which particles are visited. The unsigned sum may wrap.
        const Vector3f r = ThreeSeededRandoms(particles.randomSeed[i] + kRandomOffset);
        Vector3f total = velocity[i] + moduleVelocity[i];
        if (convert)
            total = back.MultiplyVector3(total);
        total = Vector3f(DampenComponent(total.x, x.Evaluate(t, r.x), dampen),
                         DampenComponent(total.y, y.Evaluate(t, r.y), dampen),
                         DampenComponent(total.z, z.Evaluate(t, r.z), dampen));
        if (convert)
            total = forward.MultiplyVector3(total);
        velocity[i] = total - moduleVelocity[i];
    }
}
