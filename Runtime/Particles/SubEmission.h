#pragma once
// A particle's birth, collision or death firing another system at the
// particle's place and velocity. Once a frame each sub-emitter's emission
// settings are copied into a record; a job update queues its requests in
// its own system, which plays them on the main thread after the jobs, so a
// job never writes another system.
#include "Runtime/Core/Math/Vector3.h"
#include "Runtime/Particles/EmissionModule.h"

#include <cstddef>
#include <cstdint>

class ParticleSystem;
class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

struct SubEmitterRecord
{
    EmissionModule emission;
    float startLifetime = 0.0f;
    float startDelay = 0.0f;
    float duration = 0.0f; // the cycle, or the largest float when it loops
    ParticleSystem* system = nullptr;
};

struct SubEmissionRequest
{
    EmissionState pair;
    Vector3f position; // world space
    Vector3f velocity;
    std::int32_t kind;
    std::int32_t index; // within its kind
    std::int32_t count;
    std::int32_t continuous;
    float dt;
    float t0;
    float age = 0.0f;
};

// A frame's queue holds at most this many requests; a full queue drops.
constexpr int kMaxQueuedSubEmissions = 1024;

// Emits what the record's emission gives over [t0, t0 + dt] of a cycle of
// duration, from particle i, into the queue or, outside a job update,
// straight into the sub-emitter's staging buffer.
void TriggerSubEmission(EmissionState& pair, const SubEmitterRecord& record, const ParticleSystemMainSettings& settings,
                        ParticleSystemState& state, const ParticleBuffer& particles, int kind, int index, size_t i,
                        float t0, float dt, float duration);
// The sub-emitters of the kind (collision or death) fire their bursts at
// time 0 from particle i.
void FireInstantSubEmissions(const ParticleSystemMainSettings& settings, ParticleSystemState& state,
                              const ParticleBuffer& particles, int kind, size_t i);
void FireDeathSubEmissions(const ParticleSystemMainSettings& settings, ParticleSystemState& state,
                           const ParticleBuffer& particles, size_t i);
// Fires particle i's death sub-emitters, then moves the last particle onto i.
void KillParticle(const ParticleSystemMainSettings& settings, ParticleSystemState& state, ParticleBuffer& particles,
                  size_t i);
