/*
 * Gives new particles their start state and applies gravity to living ones. Start fills slots the
 * caller has already added, while StartFromBatch grows the buffer itself; both go through
 * DrawStartValues and then WriteParticle. Those two share one generator, so the order and number
 * of draws decide the values of later particles, and ResetSeed restarts the sequence. Update runs
 * per step on a range and draws nothing.
 */
#include "Runtime/Particles/InitialModule.h"

#include "Runtime/Particles/EmissionBatch.h"
#include "Runtime/Particles/FloatStreams.h"
#include "Runtime/Particles/NextAutomaticSeed.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Physics/IPhysics.h"

#include <algorithm>
#include <bit>

namespace
{
// Not above 0 (NaN included) is 0.
float PositiveOrZero(float v)
{
    return v > 0.0f ? v : 0.0f;
}
} // namespace

InitialModule::InitialModule() : ParticleSystemModule(true)
{
    random.SetSeed(0);
}

void InitialModule::CheckConsistency()
{
    // A NaN lifetime fails both comparisons and becomes 0.05.
    const float lifetime = startLifetime.GetScalar();
    startLifetime.SetScalar(lifetime > 100000.0f ? 100000.0f : (lifetime >= 0.05f ? lifetime : 0.05f));
    startSize.SetScalar(PositiveOrZero(startSize.GetScalar()));
    maxNumParticles = std::max(maxNumParticles, 0);
}

void InitialModule::ResetSeed(const ParticleSystemMainSettings& settings)
{
    random.SetSeed(settings.randomSeed != 0 ? settings.randomSeed : NextAutomaticSeed());
}

Vector3f InitialModule::GetGravity(const ParticleSystemMainSettings& settings, const ParticleSystemState& state) const
{
    const IPhysics* physics = GetIPhysics();
    if (physics == nullptr)
        return {0, 0, 0};
    const Vector3f gravity = physics->GetGravity() * gravityModifier;
    if (!settings.moveWithTransform)
        return gravity;
    // The simulation space is the emitter's own here, so world gravity is brought into it.
    return state.worldToLocal.MultiplyVector3(gravity);
}

InitialModule::StartValues InitialModule::DrawStartValues(float t, std::uint32_t time16)
{
    // One float step above 2^-23: the largest 23-bit draw, 8388607, then rounds to exactly 1, so r
    // spans 0 to 1 inclusive.
    constexpr float kToUnit = std::bit_cast<float>(0x34000001u);
    // Colour takes the top eight of the same 23 bits that make r, so all four values vary
    // together: u = 0x400000 gives r near 0.5 and a colour byte of 128.
    const std::uint32_t u = random.Get();
    const float r = float(u & 0x7fffffu) * kToUnit;
    return {startColor.Evaluate(time16, std::uint8_t((u >> 15) & 0xffu)), PositiveOrZero(startSize.Evaluate(t, r)),
            PositiveOrZero(startLifetime.Evaluate(t, r)), startRotation.Evaluate(t, r)};
}

void InitialModule::WriteParticle(ParticleBuffer& particles, size_t i, const StartValues& values,
                                  const Vector3f& position, const Vector3f& direction, float remaining)
{
    particles.color[i] = values.color;
    particles.size[i] = values.size;
    particles.rotation[i] = values.rotation;
    particles.position[i] = position;
    particles.velocity[i] = direction;
    particles.moduleVelocity[i] = {0, 0, 0};
    particles.startLifetime[i] = values.lifetime;
    particles.lifetime[i] = remaining;
    // A second draw, made only for particles that are written; moving or skipping it shifts the
    // values of those that follow.
    particles.randomSeed[i] = random.Get();
    if (particles.HasAngularVelocity())
        particles.angularVelocity[i] = 0.0f;
    if (particles.HasRotationAxis())
        particles.rotationAxis[i] = {0, 0, 1};
    for (int a = 0; a < particles.GetSubEmitterAccumulatorCount(); ++a)
        particles.subEmitterAccumulator[a][i] = 0.0f;
}

void InitialModule::Start(const ParticleSystemMainSettings& settings, ParticleBuffer& particles, const Matrix4x4f& emitter,
                          size_t first, float time)
{
    const float t = time / settings.lengthInSec;
    const std::uint32_t time16 = GradientTime16(t);
    const Vector3f position = emitter.GetPosition();
    // Start speed is not read here: the velocity is the emitter's z axis as the matrix gives it.
    const Vector3f direction = emitter.MultiplyVector3({0, 0, 1});
    for (size_t i = first; i < particles.GetCount(); ++i)
    {
        const StartValues values = DrawStartValues(t, time16);
        WriteParticle(particles, i, values, position, direction, values.lifetime);
    }
}

void InitialModule::StartFromBatch(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                                   ParticleBuffer& particles, const EmissionBatch& batch)
{
    Matrix4x4f emitter;
    if (settings.moveWithTransform)
        emitter.SetIdentity();
    else
        emitter = state.localToWorld;
    const float t = batch.time / settings.lengthInSec;
    const std::uint32_t time16 = GradientTime16(t);
    const Vector3f position = emitter.GetPosition();
    const Vector3f direction = emitter.MultiplyVector3({0, 0, 1});
    for (std::int32_t i = 0; i < batch.count; ++i)
    {
        const StartValues values = DrawStartValues(t, time16);
        // Continuous births are spaced out in age and the rest share batch.age. With age 0,
        // remainder 0.5 and spacing 0.1, particle 2 is 0.25 old.
        const float age = i < batch.continuous ? batch.age + (batch.remainder + float(i)) * batch.spacing : batch.age;
        const float remaining = values.lifetime - age;
        // Exactly 0 left still makes a particle. Growing by one slot only after this test leaves
        // no gaps.
        if (remaining < 0.0f)
            continue;
        const size_t at = particles.GetCount();
        // Memory refused: the rest of the batch is not made either.
        if (!particles.SetCount(at + 1))
            return;
        WriteParticle(particles, at, values, position, direction, remaining);
    }
}

void InitialModule::Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state,
                           ParticleBuffer& particles, size_t first, size_t end, float dt) const
{
    const Vector3f dv = GetGravity(settings, state) * dt;
    Vector3f* velocity = particles.velocity.data();
    Vector3f* moduleVelocity = particles.moduleVelocity.data();
    // A gravity step shorter than 0.0001 is skipped, as is one that is NaN.
    if (SqrMagnitude(dv) >= 1e-8f)
        AddToEachVector(velocity + first, end - first, dv);
    ZeroVectors(moduleVelocity + first, end - first);
    if (particles.HasAngularVelocity())
        std::fill(particles.angularVelocity.begin() + first, particles.angularVelocity.begin() + end, 0.0f);
}
