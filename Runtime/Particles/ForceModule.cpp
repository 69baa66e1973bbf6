/*
 * Applies a force given by three curves over a particle's age, in one of two ways. Update adds
 * force times dt to the velocities at each step, while UpdateProcedural adds the velocity and
 * displacement gathered since birth in one go, from the curves' integrals. Both convert the force
 * into simulation space when the two spaces differ, and both derive a particle's seeded randoms
 * from the same seed and offset. CalculateBounds uses the double integrals to box the
 * displacement.
 */
#include "Runtime/Particles/ForceModule.h"

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleCurveForms.h"
#include "Runtime/Particles/ParticleCurveIntegrals.h"
#include "Runtime/Particles/ParticleSpaceConversion.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"

namespace
{
// True when forces need converting; callers read the matrix only in that case.
bool GetForceConversion(Matrix4x4f& out, const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                        bool inWorldSpace)
{
    return GetSpaceConversionMatrix(out, !settings.moveWithTransform, inWorldSpace, state.localToWorld);
}

// Shared by both branches of Update, which differ in where the randoms come from. With general
// set, all three curves are evaluated through the kGeneral form.
template <class Random>
void AddForces(const MinMaxCurve& x, const MinMaxCurve& y, const MinMaxCurve& z, ParticleBuffer& particles,
               size_t first, size_t end, float dt, bool convert, const Matrix4x4f& m, Random&& random, bool general)
{
    Vector3f* velocity = particles.velocity.data();
    auto add = [&](size_t i, const Vector3f& force) {
        velocity[i] += (convert ? m.MultiplyVector3(force) : force) * dt;
    };
    if (general)
        ForEachCurveTriple<CurveForm::kGeneral>(x, y, z, particles, first, end, random, add);
    else
        ForEachCurveTripleValue(x, y, z, particles, first, end, random, add);
}
} // namespace

void ForceModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                         ParticleBuffer& particles, size_t first, size_t end, float dt)
{
    Matrix4x4f m;
    const bool convert = GetForceConversion(m, settings, state, inWorldSpace);
    // This generator has state, so the result depends on the number and order of draws; changing
    // either changes the forces of all later particles.
    if (randomizePerFrame)
    {
        // Draws in index order, three per particle, x first; the state carries over.
        AddForces(x, y, z, particles, first, end, dt, convert, m, [this](size_t) {
            const float rx = random.GetFloat();
            const float ry = random.GetFloat();
            const float rz = random.GetFloat();
            return Vector3f(rx, ry, rz);
        }, true);
        return;
    }
    const std::uint32_t* seeds = particles.randomSeed.data();
    // Seed plus a fixed offset gives a particle the same three randoms at every step, so its place
    // between the curves holds for its whole life.
    AddForces(x, y, z, particles, first, end, dt, convert, m,
              [seeds](size_t i) { return ThreeSeededRandoms(seeds[i] + kRandomOffset); }, false);
}

// The integrals run over normalized age, so velocity scales by lifetime and displacement by its
// square. With a constant force of 2, lifetime 4 and t 0.5, the first integral is 1 and dv is 4;
// the second is 0.25 and dp is 4, the same as half of 2 times 2 seconds squared.
void ForceModule::UpdateProcedural(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                                   ParticleBuffer& particles) const
{
    Matrix4x4f m;
    const bool convert = GetForceConversion(m, settings, state, inWorldSpace);
    // Built once before the loop, as they depend on the curves and not on the particle.
    const CurveIntegrals vx(x, CurveIntegrals::kFirst), vy(y, CurveIntegrals::kFirst), vz(z, CurveIntegrals::kFirst);
    const CurveIntegrals px(x, CurveIntegrals::kSecond), py(y, CurveIntegrals::kSecond), pz(z, CurveIntegrals::kSecond);
    const size_t count = particles.GetCount();
    for (size_t i = 0; i < count; ++i)
    {
        const float t = NormalizedAge(particles, i);
        const float lifetime = particles.startLifetime[i];
        const Vector3f r = ThreeSeededRandoms(particles.randomSeed[i] + kRandomOffset);
        Vector3f dv = Vector3f(vx.Evaluate(t, r.x), vy.Evaluate(t, r.y), vz.Evaluate(t, r.z)) * lifetime;
        Vector3f dp = Vector3f(px.Evaluate(t, r.x), py.Evaluate(t, r.y), pz.Evaluate(t, r.z)) * (lifetime * lifetime);
        if (convert)
        {
            dv = m.MultiplyVector3(dv);
            dp = m.MultiplyVector3(dp);
        }
        // Added to what the buffer already holds, so a second call on the same values would count
        // the force twice.
        particles.position[i] += dp;
        particles.velocity[i] += dv;
    }
}

// Double integrals scale by duration squared: an upper value of 1, from a constant force of 2,
// reaches 9 after 3 seconds. The box is built in the force's own space and converted last.
MinMaxAABB ForceModule::CalculateBounds(const Matrix4x4f& localToWorld, float duration) const
{
    const auto rx = x.GetDoubleIntegralRange(), ry = y.GetDoubleIntegralRange(), rz = z.GetDoubleIntegralRange();
    const Vector3f low = Vector3f(rx.first, ry.first, rz.first) * duration * duration;
    const Vector3f high = Vector3f(rx.second, ry.second, rz.second) * duration * duration;
    return BringModuleBoxIntoSimulationSpace(low, high, inWorldSpace,
                                             localToWorld);
}
