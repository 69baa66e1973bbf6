/*
 * Reads the two modules in turn from the same byte array, then drives them as a running system
 * would: eight emission steps sharing one EmissionState, followed by a seeded start of eight
 * particles. The stored values are checked before they are used, so a bad read traps ahead of a
 * bad computation.
 */
#pragma once
// Fuzz body over the stored emission and initial modules: any bytes read,
// made consistent and then used never give a negative or non-finite count,
// more than four bursts, or start values outside their clamps. A failed
// check traps.
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Particles/EmissionModule.h"
#include "Runtime/Particles/InitialModule.h"
#include "Runtime/Particles/ParticleBuffer.h"
#include "Runtime/Particles/ParticleSystemMainSettings.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

inline void FuzzParticleModuleRead(const uint8_t* data, size_t size)
{
    const Bytes bytes(data, data + size);
    EmissionModule emission;
    ReadFromBytes(emission, bytes);
    InitialModule initial;
    ReadFromBytes(initial, bytes);
    initial.CheckConsistency();

    // The comparison is negated so that NaN, which fails >= 0, traps as well.
    if (emission.GetBurstCount() > EmissionModule::kMaxBursts || !(emission.GetRate().GetScalar() >= 0.0f))
        __builtin_trap();
    const float lifetimeScalar = initial.GetStartLifetime().GetScalar();
    if (!(lifetimeScalar >= 0.05f && lifetimeScalar <= 100000.0f) || initial.GetMaxNumParticles() < 0)
        __builtin_trap();

    EmissionState state;
    const float length = 5.0f;
    float t = 0.0f;
    for (int step = 0; step < 8; ++step)
    {
        // Stepping by 0.7 from 0 reaches 4.9, and the eighth step wraps 5.6 to 0.6, so a cycle end
        // with next below t is covered too.
        const float next = std::fmod(t + 0.7f, length);
        const EmissionCount count = emission.ComputeEmission(state, {1, 2, 3}, t, next, 0.7f, length);
        if (count.total < 0 || count.continuous < 0 || count.continuous > count.total || !std::isfinite(state.remainder))
            __builtin_trap();
        t = next;
    }

    ParticleSystemMainSettings settings;
    // A seed other than 0 keeps ResetSeed off the automatic seed, so the same bytes repeat the
    // same draws.
    settings.randomSeed = 1;
    initial.ResetSeed(settings);
    ParticleBuffer particles;
    if (!particles.SetCount(8))
        return;
    Matrix4x4f emitter;
    emitter.SetIdentity();
    initial.Start(settings, particles, emitter, 0, 1.0f);
    for (size_t i = 0; i < particles.GetCount(); ++i)
        if (!(particles.lifetime[i] >= 0.0f) || !(particles.size[i] >= 0.0f) ||
            particles.lifetime[i] != particles.startLifetime[i])
            __builtin_trap();
    (void)initial.GetStartSpeed().GetIntegralRange();
    (void)initial.GetStartSize().GetDoubleIntegralRange();
    (void)initial.GetStartRotation().GetRange();
}
