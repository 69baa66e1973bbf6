#pragma once
// Fuzz body over a whole stored particle system: any bytes read leave the
// settings and shape within their clamps, and a few updates of what was
// read (the particle cap held small) keep the count and the bounds sound.
// A failed check traps. Needs the engine's classes started.
#include "Runtime/Core/Serialize/Tests/TransferFixtures.h"
#include "Runtime/Particles/ParticleSystemTransfer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>

inline void FuzzParticleSystemRead(const uint8_t* data, size_t size)
{
    auto* system = static_cast<ParticleSystem*>(
        Object::Produce(ParticleSystem::kClassID, 0, kMemBaseObject, kCreateObjectDefault));
    ReadFromBytes(*system, Bytes(data, data + size));

    const ParticleSystemMainSettings& settings = system->GetSettings();
    if (!(settings.lengthInSec >= 0.1f && settings.lengthInSec <= 100000.0f) || !(settings.speed >= 0.0f) ||
        !std::isfinite(settings.speed) || !(settings.startDelay >= 0.0f))
        __builtin_trap();
    const ShapeModule& shape = system->GetShapeModule();
    if (shape.GetType() < 0 || shape.GetType() > 9 || !(shape.GetAngle() >= 0.0f && shape.GetAngle() <= 90.0f) ||
        !(shape.GetRadius() >= 0.01f))
        __builtin_trap();
    if (system->GetEmissionModule().GetBurstCount() > EmissionModule::kMaxBursts)
        __builtin_trap();

    system->GetInitialModule().SetMaxNumParticles(std::min(system->GetInitialModule().GetMaxNumParticles(), 200));
    system->GetState().playing = true;
    for (int frame = 0; frame < 4; ++frame)
        system->Update(0.05f, false, 0);
    if (system->GetParticleCount() > 200)
        __builtin_trap();
    DestroySingleObject(system);
}
