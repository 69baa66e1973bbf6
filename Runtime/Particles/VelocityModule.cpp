/*
 * Turns three curves over a particle's normalized age into velocity. Update adds the present curve
 * values to moduleVelocity for a slice of particles, while StartProcedural also adds the
 * integrated motion to position for the whole buffer. Both draw their random numbers from the same
 * seed and offset, so a particle follows the same curve on either path.
 */
#include "Runtime/Particles/VelocityModule.h"

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleCurveForms.h"
#include "Runtime/Particles/ParticleCurveIntegrals.h"
#include "Runtime/Particles/ParticleSpaceConversion.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"

namespace
{
// Curves in one space, particles in the other: the 3x3 part of this.
bool GetVelocityConversion(Matrix4x4f& out, const ParticleSystemMainSettings& settings,
                           const ParticleSystemState& state, bool inWorldSpace)
{
    // The result tells callers whether to convert at all; they read the matrix only when it is
    // true.
    return GetSpaceConversionMatrix(out, !settings.moveWithTransform, inWorldSpace, state.localToWorld);
}
} // namespace

void VelocityModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                            ParticleBuffer& particles, size_t first, size_t end) const
{
    Matrix4x4f m;
    const bool convert = GetVelocityConversion(m, settings, state, inWorldSpace);
    Vector3f* moduleVelocity = particles.moduleVelocity.data();
    const std::uint32_t* seeds = particles.randomSeed.data();
    // The numbers depend on the particle's seed alone, so each step gets the same ones without
    // storing them. The unsigned sum may wrap.
    auto random = [seeds](size_t i) { return ThreeSeededRandoms(seeds[i] + kRandomOffset); };
    if (convert)
        ForEachCurveTripleValue(x, y, z, particles, first, end, random,
                                [&](size_t i, const Vector3f& v) { moduleVelocity[i] += m.MultiplyVector3(v); });
    else
        ForEachCurveTripleValue(x, y, z, particles, first, end, random,
                                [&](size_t i, const Vector3f& v) { moduleVelocity[i] += v; });
}

void VelocityModule::StartProcedural(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                                     ParticleBuffer& particles) const
{
    Matrix4x4f m;
    const bool convert = GetVelocityConversion(m, settings, state, inWorldSpace);
    // Built once before the loop, since the integrals depend on the curves and not on a particle.
    const CurveIntegrals ix(x, CurveIntegrals::kFirst), iy(y, CurveIntegrals::kFirst), iz(z, CurveIntegrals::kFirst);
    const size_t count = particles.GetCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float t = NormalizedAge(particles, i);
        const float lifetime = particles.startLifetime[i];
        const Vector3f r = ThreeSeededRandoms(particles.randomSeed[i] + kRandomOffset);
        // The integral runs over normalized age, so lifetime scales it back to time: a constant 2
        // at t = 0.5 integrates to 1, and a lifetime of 5 gives 5, the same as 2 over 2.5.
        Vector3f displacement(lifetime * ix.Evaluate(t, r.x), lifetime * iy.Evaluate(t, r.y), lifetime * iz.Evaluate(t, r.z));
        Vector3f velocity(x.Evaluate(t, r.x), y.Evaluate(t, r.y), z.Evaluate(t, r.z));
        if (convert)
        {
            displacement = m.MultiplyVector3(displacement);
            velocity = m.MultiplyVector3(velocity);
        }
        particles.position[i] += displacement;
        particles.moduleVelocity[i] += velocity;
    }
}

MinMaxAABB VelocityModule::GetPositionRange(const Matrix4x4f& localToWorld, float duration) const
{
    // Scaling by duration keeps minimum below maximum only for a duration of zero or more: a range
    // of -1 to 3 over 2 gives -2 to 6.
    const auto rx = x.GetRange(), ry = y.GetRange(), rz = z.GetRange();
    return BringModuleBoxIntoSimulationSpace(Vector3f(rx.first, ry.first, rz.first) * duration,
                                             Vector3f(rx.second, ry.second, rz.second) * duration, inWorldSpace,
                                             localToWorld);
}
