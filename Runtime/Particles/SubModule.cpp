/*
 * Looks up the sub-emitter references and runs the birth pass. Update works from the records in
 * the system state rather than from the references, and pairs record k with the particle buffer's
 * accumulator k. Each particle's remainder is loaded before TriggerSubEmission and stored
 * afterwards, which carries its emission from step to step.
 */
#include "Runtime/Particles/SubModule.h"

#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystem.h"
#include "Runtime/Particles/ParticleSystemState.h"
#include "Runtime/Particles/SubEmission.h"

#include <algorithm>

int SubModule::GetSubEmittersOfKind(int kind, ParticleSystem* out[kPerKind]) const
{
    int count = 0;
    // References that resolve to nothing are skipped and the rest close up, so an index in out
    // need not match the stored slot.
    for (int i = 0; i < kPerKind; ++i)
        if (ParticleSystem* system = emitters[kind][i])
            out[count++] = system;
    return count;
}

int SubModule::GetSubEmitters(ParticleSystem* out[3 * kPerKind]) const
{
    int count = 0;
    for (int kind = kBirth; kind <= kDeath; ++kind)
        count += GetSubEmittersOfKind(kind, out + count);
    return count;
}

int SubModule::CountSubEmitters(int kind) const
{
    if (kind < kBirth || kind > kDeath)
        return 0;
    int count = 0;
    // Tests the stored ID without resolving it, so this can exceed what GetSubEmittersOfKind
    // returns.
    for (int i = 0; i < kPerKind; ++i)
        count += emitters[kind][i].GetInstanceID() != 0 ? 1 : 0;
    return count;
}

void SubModule::Update(const ParticleSystemMainSettings& settings, ParticleSystemState& state, ParticleBuffer& particles,
                       size_t first, size_t end, float dt) const
{
    const auto& records = state.subEmitters[kBirth];
    const size_t recordCount = std::min(records.size(), size_t(particles.GetSubEmitterAccumulatorCount()));
    for (size_t k = 0; k < recordCount; ++k)
    {
        const SubEmitterRecord& record = records[k];
        float* accumulator = particles.subEmitterAccumulator[k].data();
        for (size_t j = first; j < end; ++j)
        {
            // The age at the start of this step: integration has already taken dt off.
            const float age = std::max((particles.startLifetime[j] - particles.lifetime[j]) - dt, 0.0f);
            // With startLifetime 5, lifetime 4.5, dt 0.1 and a delay of 0.3, age is 0.4 and t is
            // 0.1.
            const float t = age - record.startDelay;
            // Written as a negation so that a NaN time is skipped too.
            if (!(t >= 0.0f && t < record.duration))
                continue;
            EmissionState pair{0.0f, accumulator[j]};
            TriggerSubEmission(pair, record, settings, state, particles, kBirth, int(k), j, t, dt, record.duration);
            accumulator[j] = pair.remainder;
        }
    }
}
