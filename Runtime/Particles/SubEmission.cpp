/*
 * Turns a particle's state into an emission request for a sub-emitter. TriggerSubEmission does the
 * work for every route: it computes the count, then queues the request or hands it to the target
 * system. Collision and death reach it through FireInstantSubEmissions, which uses a tiny time
 * window, and KillParticle fires the death emitters before removing the particle.
 */
#include "Runtime/Particles/SubEmission.h"

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/SubModule.h"

#include <algorithm>

namespace
{
// Collision and death fire the bursts at time 0 and practically nothing continuous.
constexpr float kInstantSpan = 0.0001f;
constexpr float kInstantCycle = 1.0f;
} // namespace

void TriggerSubEmission(EmissionState& pair, const SubEmitterRecord& record, const ParticleSystemMainSettings& settings,
                        ParticleSystemState& state, const ParticleBuffer& particles, int kind, int index, size_t i,
                        float t0, float dt, float duration)
{
    Vector3f position = particles.position[i];
    // The module velocity is kept apart from the particle's own, so the sum is its actual motion.
    Vector3f velocity = particles.velocity[i] + particles.moduleVelocity[i];
    if (settings.moveWithTransform)
    {
        // The request holds world space, so simulation in local space is converted here; the
        // velocity is transformed as a vector and takes no translation.
        position = state.localToWorld.MultiplyPoint3(position);
        velocity = state.localToWorld.MultiplyVector3(velocity);
    }
    // The window stops at the end of the cycle: t0 = 0.95 with dt = 0.1 and duration 1 gives t1 =
    // 1.
    const float t1 = std::min(t0 + dt, duration);
    const EmissionCount count = record.emission.ComputeEmission(pair, velocity, t0, t1, dt, duration);
    if (count.total == 0)
        return;
    SubEmissionRequest request{pair, position, velocity, kind, index, count.total, count.continuous, dt, t0, 0.0f};
    if (state.deferSubEmission)
    {
        if (int(state.subEmissionQueue.size()) < state.subEmissionCapacity)
            state.subEmissionQueue.push_back(request);
        return;
    }
    if (record.system != nullptr)
        record.system->EmitSubEmission(request, true);
}

void FireInstantSubEmissions(const ParticleSystemMainSettings& settings, ParticleSystemState& state,
                              const ParticleBuffer& particles, int kind, size_t i)
{
    const auto& records = state.subEmitters[kind];
    for (size_t j = 0; j < records.size(); ++j)
    {
        // A fresh state for each record, so nothing carries over from one event to the next.
        EmissionState pair;
        TriggerSubEmission(pair, records[j], settings, state, particles, kind, int(j), i, 0.0f, kInstantSpan,
                           kInstantCycle);
    }
}

void FireDeathSubEmissions(const ParticleSystemMainSettings& settings, ParticleSystemState& state,
                           const ParticleBuffer& particles, size_t i)
{
    FireInstantSubEmissions(settings, state, particles, SubModule::kDeath, i);
}

void KillParticle(const ParticleSystemMainSettings& settings, ParticleSystemState& state, ParticleBuffer& particles,
                  size_t i)
{
    // Must come before the copy, which overwrites the position and velocity the sub-emitters start
    // from.
    FireDeathSubEmissions(settings, state, particles, i);
    const size_t last = particles.GetCount() - 1;
    // Slot i now holds a particle the caller may not have processed, so a forward loop has to
    // visit i again. Particle order is not kept.
    particles.CopyParticle(i, last);
    particles.SetCount(last);
}
