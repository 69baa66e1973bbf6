#pragma once
// Wind zones pushing the particles: directional zones along their forward
// axis, spherical ones towards their centre with a falloff to their radius,
// all scaled by the multiplier. The zones are copied on the main thread
// before the jobs and released after every update.
#include "Runtime/Particles/ParticleSystemModule.h"

#include <cstddef>

class ParticleBuffer;
struct ParticleSystemMainSettings;
struct ParticleSystemState;

class ExternalForcesModule : public ParticleSystemModule
{
public:
    ExternalForcesModule() : ParticleSystemModule(false) {}

    float GetMultiplier() const { return multiplier; }
    void SetMultiplier(float value) { multiplier = value; }

    // Main thread: the listed zones with their strength pulsed at the time
    // since the last level load.
    static void PrepareWindZones(ParticleSystemState& state);
    static void ReleaseWindZones(ParticleSystemState& state);
    // The pulsed strength of a zone at time t, in its fixed float order.
    static float ComputeZoneStrength(float time, float windMain, float pulseMagnitude, float pulseFrequency);

    void Update(const ParticleSystemMainSettings& settings, const ParticleSystemState& state, ParticleBuffer& particles,
                size_t first, size_t end, float dt) const;

    static const char* GetTypeString() { return "ExternalForcesModule"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferEnabled(transfer);
        transfer.Transfer(multiplier, "multiplier");
    }

private:
    float multiplier = 1.0f;
};
